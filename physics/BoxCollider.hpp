#pragma once

#include "engine/Collider.hpp"
#include "physics/Bounds.hpp"

namespace physics {

class RigidBody;
namespace internal {
struct ColliderRecord;
}

/// A box-shaped collider: solid, or a trigger that reports what enters, stays in and leaves it.
/// It joins the nearest rigid body on its object or above it; without one it is static, and moving
/// its object moves it. Field changes take effect at the next physics step
/// (ray casts in between see them once something has moved).
///
/// Contacts, told to the components of its object and of its body's object after each step:
/// a trigger pair gets enter and stay on its first step, stay on every later one, exit when it ends;
/// a solid pair gets collision enter once. A trigger needs a body on one side (two static colliders
/// never meet). Disabled or deactivated, the collider gives its partners one exit at the next step
/// and nothing more (nothing at all if it is destroyed first). Solid colliders joined to a body meet
/// others by the body object's layer; ray casts look at each collider's own layer.
class BoxCollider : public engine::Collider {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void describeFields(engine::FieldVisitor& v) override {
        v("center", center, engine::Quantity::position);
        v("size", size, engine::Quantity::size);
        v("isTrigger", trigger);
        v("friction", friction);
        v("bounciness", bounciness);
    }

    bool isTrigger() const override { return trigger; }
    void setTrigger(bool isTrigger) { trigger = isTrigger; }
    /// The world-aligned box around the collider as its object stands now.
    Bounds worldBounds() const;
    /// The rigid body this collider moves with (the nearest enabled one on its object or above), or null.
    RigidBody* attachedBody() const;

    void onEnabled() override;
    void onDisabled() override;
    void onDestroyed() override;

    engine::Vec3 center;              // in the object's own coordinates
    engine::Vec3 size = engine::Vec3::one();
    bool trigger = false;
    float friction = 0.6f;            // multiplied with the other side's
    float bounciness = 0;

    // Physics bookkeeping, set by the world while the collider is registered with it.
    internal::ColliderRecord* record() const { return record_; }
    void setRecord(internal::ColliderRecord* record) { record_ = record; }
    /// The record kept while the collider is disabled, so enabling it again builds nothing.
    internal::ColliderRecord* parkedRecord() const { return parked_; }
    void setParkedRecord(internal::ColliderRecord* record) { parked_ = record; }

private:
    internal::ColliderRecord* record_ = nullptr;
    internal::ColliderRecord* parked_ = nullptr;
};

}  // namespace physics
