// A Bullet world set up by hand, as a program on Bullet alone would have it: what the benchmarks
// measure the engine's physics against.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/Vec3.hpp"
#include "physics/internal/LookAheadBroadphase.hpp"

namespace bench {

inline btBoxShape boxShape(engine::Vec3 size) { return btBoxShape(btVector3(size.x, size.y, size.z) * 0.5f); }

inline btTransform placedAt(engine::Vec3 place) { return btTransform(btQuaternion::getIdentity(), {place.x, place.y, place.z}); }

/// How a bare world is made: as the game makes its own (the same broadphase, whose moving boxes'
/// room reaches ahead of them, and only moving bodies' boxes worked out each step), or with Bullet's
/// defaults throughout.
enum class BareSetup { AsTheGame, Defaults };

class BareBulletWorld {
public:
    explicit BareBulletWorld(BareSetup setup = BareSetup::AsTheGame)
        : dispatcher_(&configuration_),
          broadphase_(setup == BareSetup::AsTheGame ? std::make_unique<physics::internal::LookAheadBroadphase>()
                                                    : std::make_unique<btDbvtBroadphase>()),
          world_(&dispatcher_, broadphase_.get(), &solver_, &configuration_) {
        // A box that did not move keeps its place in the broadphase; one moved by hand is updated
        // where it is moved (updateSingleAabb).
        if (setup == BareSetup::AsTheGame) world_.setForceUpdateAllAabbs(false);
        world_.setGravity({0, -9.81f, 0});
    }
    BareBulletWorld(const BareBulletWorld&) = delete;
    BareBulletWorld& operator=(const BareBulletWorld&) = delete;
    ~BareBulletWorld() {
        for (auto& body : bodies_) {
            if (body->isInWorld()) world_.removeRigidBody(body.get());
        }
    }

    /// A box body in the world: static at mass 0, kinematic or a trigger by `flags`; moving ones never sleep.
    btRigidBody& add(float mass, btBoxShape& shape, engine::Vec3 place, int flags = 0) {
        btRigidBody& body = make(mass, shape, placedAt(place), flags);
        world_.addRigidBody(&body);
        return body;
    }
    /// The same, meeting only the groups of `mask` (Bullet's collision filter), `user` its user pointer
    /// from the start (a filter may look at it as it is added).
    btRigidBody& add(float mass, btBoxShape& shape, const btTransform& place, int flags, int group, int mask, void* user) {
        btRigidBody& body = make(mass, shape, place, flags);
        body.setUserPointer(user);
        world_.addRigidBody(&body, group, mask);
        return body;
    }
    /// A kinematic box that reports overlaps and pushes nothing.
    btRigidBody& addTrigger(btBoxShape& shape, engine::Vec3 place) {
        return add(0, shape, place, btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    /// Which pairs the broadphase keeps, beyond the collision filter.
    void setFilter(btOverlapFilterCallback* filter) { world_.getPairCache()->setOverlapFilterCallback(filter); }

    void step() { world_.stepSimulation(engine::Engine::fixedStep, 0, engine::Engine::fixedStep); }
    /// Broadphase pairs kept now.
    int pairs() { return world_.getPairCache()->getNumOverlappingPairs(); }
    btDiscreteDynamicsWorld& world() { return world_; }
    btCollisionDispatcher& dispatcher() { return dispatcher_; }

private:
    btRigidBody& make(float mass, btBoxShape& shape, const btTransform& place, int flags) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape.calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
        info.m_startWorldTransform = place;
        bodies_.push_back(std::make_unique<btRigidBody>(info));
        btRigidBody& body = *bodies_.back();
        body.setCollisionFlags(body.getCollisionFlags() | flags);
        if (mass > 0 || flags & btCollisionObject::CF_KINEMATIC_OBJECT) body.setActivationState(DISABLE_DEACTIVATION);
        return body;
    }

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
};

}  // namespace bench
