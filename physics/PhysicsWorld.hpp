#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/PhysicsSystem.hpp"
#include "engine/Vec3.hpp"
#include "physics/RaycastHit.hpp"

namespace engine {
class Engine;
}

namespace physics {

class BoxCollider;
class RigidBody;
namespace internal {
class BulletScene;
class ContactTracker;
}  // namespace internal

/// The engine's physics on Bullet. One step: hand moved transforms and changed settings to Bullet,
/// step it, write dynamic bodies back to their transforms, then tell the components of trigger
/// enter, stay and exit and of collision enter, in a fixed order. Single-threaded and deterministic.
class PhysicsWorld : public engine::PhysicsSystem {
public:
    /// Becomes the engine's physics. Destroy it before the engine (declare it after).
    explicit PhysicsWorld(engine::Engine& engine);
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld() override;

    /// The engine's physics world, or null when it has none.
    static PhysicsWorld* of(const engine::Engine& engine);

    void step(float seconds) override;

    /// The first collider on a layer of `layerMask` along the ray, within `maxDistance`.
    /// Colliders of `ignore` are passed through; a ray starting inside a box does not meet that box.
    std::optional<RaycastHit> raycast(engine::Vec3 origin, engine::Vec3 direction, float maxDistance,
                                      std::uint32_t layerMask = ~0u, TriggerQuery triggers = TriggerQuery::Hit,
                                      const RigidBody* ignore = nullptr);

    /// The pairs of colliders whose boxes overlap in the broadphase now (what the narrowphase looks at).
    int broadphasePairs() const;

    /// Whether colliders on these two layers meet (all do, unless told otherwise).
    bool layersCollide(int a, int b) const;
    void setLayersCollide(int a, int b, bool collide);
    engine::Vec3 gravity() const;
    void setGravity(engine::Vec3 gravity);

    // Registration, by the components as they are enabled, disabled and destroyed. A disabled one
    // keeps its Bullet object, out of the simulation, for when it is enabled again.
    void addBody(RigidBody& body);
    void removeBody(RigidBody& body);
    void forgetBody(RigidBody& body);
    void addCollider(BoxCollider& collider);
    void removeCollider(BoxCollider& collider);
    void forgetCollider(BoxCollider& collider);
    void velocityChanged(RigidBody& body);

private:
    engine::Engine& engine_;
    std::unique_ptr<internal::ContactTracker> contacts_;
    std::unique_ptr<internal::BulletScene> scene_;
};

}  // namespace physics
