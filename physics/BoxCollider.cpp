/*
 * Keeps a box collider in touch with the physics world: enabling, disabling and destroying it are
 * passed on to the world, if the engine has one. The bounds are worked out from the transform and
 * fields as they are now, so they can be ahead of the last step, while the attached body comes
 * from the collider's record whenever it has one.
 */
#include "physics/BoxCollider.hpp"

#include <cmath>

#include "engine/Engine.hpp"
#include "engine/Object.hpp"
#include "physics/PhysicsWorld.hpp"
#include "physics/RigidBody.hpp"
#include "physics/internal/BodyRecord.hpp"
#include "physics/internal/ColliderRecord.hpp"

namespace physics {

const engine::ComponentType BoxCollider::Type =
    engine::ComponentType::of<BoxCollider>("BoxCollider", {}, &engine::Collider::Type);

Bounds BoxCollider::worldBounds() const {
    const engine::Transform& t = transform();
    const engine::Vec3 half = engine::scale(size, t.lossyScale()) * 0.5f;
    const engine::Quat rotation = t.rotation();
    // The reach of a turned box along each world axis.
    const engine::Vec3 axes[3] = {rotation * engine::Vec3{half.x, 0, 0}, rotation * engine::Vec3{0, half.y, 0},
                                  rotation * engine::Vec3{0, 0, half.z}};
    engine::Vec3 extents;
    // Absolute values make the reaches add up whichever way an axis points: halves 2, 1, 1 turned
    // 90 degrees about y give extents 1, 1, 2.
    for (const engine::Vec3& axis : axes) extents += engine::Vec3{std::abs(axis.x), std::abs(axis.y), std::abs(axis.z)};
    return {t.transformPoint(center), extents};
}

RigidBody* BoxCollider::attachedBody() const {
    // The record names the owner found at the last sync; a parked owner counts as none.
    if (record_) return record_->owner && !record_->owner->parked ? record_->owner->component : nullptr;
    for (const engine::Object* o = &object(); o; o = o->parent()) {
        RigidBody* body = o->getComponent<RigidBody>();
        if (body && body->isActiveAndEnabled()) return body;
    }
    return nullptr;
}

void BoxCollider::onEnabled() {
    if (PhysicsWorld* world = PhysicsWorld::of(engine())) world->addCollider(*this);
}

void BoxCollider::onDisabled() {
    if (PhysicsWorld* world = PhysicsWorld::of(engine())) world->removeCollider(*this);
}

void BoxCollider::onDestroyed() {
    if (PhysicsWorld* world = PhysicsWorld::of(engine())) world->forgetCollider(*this);
}

}  // namespace physics
