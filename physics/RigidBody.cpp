/*
 * Holds the component's side of a rigid body: its velocities, its freeze masks and its centre of
 * mass. The setters mask a velocity, store it and then tell the world, which reads the stored
 * value back, so storing must come first. Enabling, disabling and destroying are passed on to the
 * world, if there is one.
 */
#include "physics/RigidBody.hpp"

#include "engine/Engine.hpp"
#include "engine/Object.hpp"
#include "physics/BoxCollider.hpp"
#include "physics/PhysicsWorld.hpp"
#include "physics/internal/BodyRecord.hpp"

namespace physics {

const engine::ComponentType RigidBody::Type = engine::ComponentType::of<RigidBody>("RigidBody");

namespace {
float freeAxis(int constraints, int bit) { return constraints & bit ? 0.0f : 1.0f; }
}  // namespace

// With constraints 84 (4 + 16 + 64) the y movement is frozen, so 3, 2, 5 becomes 3, 0, 5. The
// scene also sends ones through both masks to get Bullet's axis factors, so a change here alters
// the simulation too.
engine::Vec3 RigidBody::maskedVelocity(engine::Vec3 v) const {
    return {v.x * freeAxis(constraints, freezePositionX), v.y * freeAxis(constraints, freezePositionY),
            v.z * freeAxis(constraints, freezePositionZ)};
}

engine::Vec3 RigidBody::maskedAngularVelocity(engine::Vec3 v) const {
    return {v.x * freeAxis(constraints, freezeRotationX), v.y * freeAxis(constraints, freezeRotationY),
            v.z * freeAxis(constraints, freezeRotationZ)};
}

void RigidBody::setVelocity(engine::Vec3 velocity) {
    velocity_ = maskedVelocity(velocity);
    if (PhysicsWorld* world = PhysicsWorld::of(engine())) world->velocityChanged(*this);
}

void RigidBody::setAngularVelocity(engine::Vec3 velocity) {
    angularVelocity_ = maskedAngularVelocity(velocity);
    if (PhysicsWorld* world = PhysicsWorld::of(engine())) world->velocityChanged(*this);
}

engine::Vec3 RigidBody::localCenterOfMass() const {
    // A dirty record still holds the centre from before the change, so it is passed over until
    // rebuilt.
    if (record_ && !record_->dirty) return record_->localCenterOfMass;
    if (!automaticCenterOfMass) return centerOfMass;
    // Not built yet: the middle of the solid colliders on the object itself.
    engine::Vec3 sum;
    int count = 0;
    for (const auto& component : object().components()) {
        if (component->type().isA(BoxCollider::Type) && component->enabled()) {
            const auto& box = static_cast<const BoxCollider&>(*component);
            if (box.trigger) continue;
            sum += box.center;
            ++count;
        }
    }
    // A plain mean: boxes centred at x = 0 and x = 2 give 1 whatever their sizes, while the
    // scene's rebuild weighs them by volume. Without solid colliders it is the object's origin,
    // which also avoids dividing by zero.
    return count ? sum / static_cast<float>(count) : engine::Vec3{};
}

engine::Vec3 RigidBody::worldCenterOfMass() const { return transform().transformPoint(localCenterOfMass()); }

void RigidBody::onEnabled() {
    if (PhysicsWorld* world = PhysicsWorld::of(engine())) world->addBody(*this);
}

void RigidBody::onDisabled() {
    if (PhysicsWorld* world = PhysicsWorld::of(engine())) world->removeBody(*this);
}

void RigidBody::onDestroyed() {
    if (PhysicsWorld* world = PhysicsWorld::of(engine())) world->forgetBody(*this);
}

}  // namespace physics
