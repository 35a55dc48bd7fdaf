#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/Transform.hpp"
#include "physics/CollisionMatrix.hpp"
#include "physics/RaycastHit.hpp"
#include "physics/internal/BlockPool.hpp"
#include "physics/internal/BodyRecord.hpp"
#include "physics/internal/ColliderRecord.hpp"
#include "physics/internal/ContactTracker.hpp"
#include "physics/internal/RoomyPairCache.hpp"

namespace physics::internal {

/// The Bullet world and the records that tie it to the components. Placement follows the engine's
/// transforms: `sync` hands every change since the last call to Bullet, `writeBack` returns the
/// poses of dynamic bodies after a step.
class BulletScene {
public:
    /// Units a second beyond anything that flies (a bullet at 300 from a car at its top speed): a
    /// trigger moved by code further in one step was placed, not flown, and does not sweep.
    static constexpr btScalar fastestFlight = 2000;

    BulletScene();
    BulletScene(const BulletScene&) = delete;
    BulletScene& operator=(const BulletScene&) = delete;
    ~BulletScene();

    // A component's life: registered when first enabled, parked while disabled (its Bullet object
    // kept, hidden), back when enabled again, forgotten when destroyed. Each sets the component's
    // record pointers.
    void addBody(RigidBody& body);
    void parkBody(BodyRecord& record);
    void unparkBody(BodyRecord& record);
    void forgetBody(BodyRecord& record);
    void addCollider(BoxCollider& collider);
    void parkCollider(ColliderRecord& record);
    void unparkCollider(ColliderRecord& record);
    void forgetCollider(ColliderRecord& record);
    /// Forgets every component (they keep running without physics).
    void detachAll();

    void setGravity(engine::Vec3 gravity) { world_->setGravity({gravity.x, gravity.y, gravity.z}); }
    engine::Vec3 gravity() const;
    CollisionMatrix& matrix() { return matrix_; }
    void matrixChanged() { rebuildAll_ = true; }

    void sync();
    /// Whether anything may have changed since the last sync: a placement, a registration.
    bool outOfSync() const;
    /// One step of `seconds`: Bullet's step, then the poses back into the transforms and the contacts
    /// of this step into `contacts`.
    void step(float seconds, std::vector<Contact>& contacts);

    int broadphasePairs() const { return pairs_->getNumOverlappingPairs(); }

    std::optional<RaycastHit> raycast(engine::Vec3 origin, engine::Vec3 direction, float maxDistance,
                                      std::uint32_t layerMask, TriggerQuery triggers, const RigidBody* ignore);

    // A velocity set on the component, handed to Bullet at once.
    void applyVelocity(BodyRecord& record);

private:
    struct Sweep {
        ColliderRecord* collider;
        btTransform from, to;
    };
    // A solid collider of a body, in the object's own coordinates.
    struct Part {
        engine::Vec3 point;
        engine::Quat rotation;
        engine::Vec3 size;
    };

    BodyRecord* findOwner(const BoxCollider& collider) const;
    void syncCollider(ColliderRecord& record);
    void place(ColliderRecord& record, BodyRecord* owner, bool trigger);
    void unplace(ColliderRecord& record);
    void buildOwnProxy(ColliderRecord& record);
    static std::unique_ptr<Proxy> reusedProxy(ColliderRecord& record);
    void removeFromWorld(Proxy& proxy);
    void addToWorld(Proxy& proxy, int layer);
    void hide(Proxy& proxy);
    void putBoxAway(Proxy& proxy);
    void reveal(Proxy& proxy);
    void revealBody(BodyRecord& record);
    void settleDepartures();
    void dropParkedParts(BodyRecord& record);
    void rebuildBody(BodyRecord& record);
    void applySettings(BodyRecord& record, bool hasSolids);
    void syncBodyPose(BodyRecord& record);
    void setColliderPose(ColliderRecord& record, const engine::Transform::World& placed);
    void leaveBoxBehind(Proxy& proxy);
    void boxesCaughtUp();
    btTransform bodyFrame(const BodyRecord& record) const;
    static btTransform colliderFrame(const BoxCollider& collider, const engine::Transform::World& placed);
    void beginStep(float seconds);
    void writeBack();
    void collect(std::vector<Contact>& contacts);
    void sweep(const Sweep& sweep, std::vector<Contact>& contacts);
    void addContact(ColliderRecord& a, ColliderRecord& b, std::vector<Contact>& contacts) const;

    // First of all, so that every Bullet object of the scene takes its memory from the pool.
    struct PooledMemory {
        PooledMemory() { poolBulletMemory(); }
    } pooledMemory_;
    // Declared before the world, which refers to them until it is gone.
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btSphereShape> placeholder_;  // the shape of a body without solid colliders
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<RoomyPairCache> pairs_;  // the broadphase's, which leaves it to us
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    CollisionMatrix matrix_;
    // Every record, parked ones included, in no particular order.
    std::vector<std::unique_ptr<BodyRecord>> bodyStore_;
    std::vector<std::unique_ptr<ColliderRecord>> colliderStore_;
    std::vector<BodyRecord*> bodies_;         // the enabled ones, in registration order
    std::vector<ColliderRecord*> colliders_;  // the enabled ones, in registration order
    // Parked since the last sync: what they leave behind is settled then, once every hook of the
    // deactivation has run.
    std::vector<BodyRecord*> leftBodies_;
    std::vector<ColliderRecord*> leftColliders_;
    std::vector<Proxy*> movedBoxes_;  // whose broadphase boxes were left behind since the last step
    std::vector<Sweep> sweeps_;
    std::vector<ColliderRecord*> sweepHits_;
    // Kept between body rebuilds, so that a rebuild allocates nothing of ours.
    std::vector<Part> parts_;
    std::vector<std::unique_ptr<btBoxShape>> partShapes_;
    std::uint64_t syncedStamp_ = 0;
    bool syncedOnce_ = false;
    std::uint32_t nextColliderId_ = 1;
    std::uint32_t parkings_ = 0;  // proxies hidden so far, each parked in a place of its own
    bool bodiesChanged_ = false;
    bool rebuildAll_ = false;
};

}  // namespace physics::internal
