#pragma once

#include "engine/Component.hpp"

namespace physics {

namespace internal {
struct BodyRecord;
}

/// A rigid body moved by the physics: the colliders on its object and below it (down to the next
/// body) move with it. Settings written to the fields take effect at the next physics step (or at a
/// ray cast made after something moved); velocities set through the setters take effect at once.
/// Disabled or deactivated, it keeps its Bullet body out of the simulation, so a pooled object comes
/// back without being built again.
class RigidBody : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void describeFields(engine::FieldVisitor& v) override {
        v("mass", mass, engine::Quantity::mass);
        v("drag", drag);
        v("angularDrag", angularDrag);
        v("useGravity", useGravity);
        v("isKinematic", isKinematic);
        v("constraints", constraints);
        v("maxAngularVelocity", maxAngularVelocity);
        v("automaticCenterOfMass", automaticCenterOfMass);
        v("centerOfMass", centerOfMass, engine::Quantity::position);
        v("velocity", velocity_, engine::Quantity::speed);
        v("angularVelocity", angularVelocity_);
    }

    // Constraint bits: freeze movement along or turning about a world axis.
    static constexpr int freezePositionX = 2;
    static constexpr int freezePositionY = 4;
    static constexpr int freezePositionZ = 8;
    static constexpr int freezeRotationX = 16;
    static constexpr int freezeRotationY = 32;
    static constexpr int freezeRotationZ = 64;

    /// World velocity in units per second.
    engine::Vec3 velocity() const { return velocity_; }
    void setVelocity(engine::Vec3 velocity);
    /// World angular velocity in radians per second.
    engine::Vec3 angularVelocity() const { return angularVelocity_; }
    void setAngularVelocity(engine::Vec3 velocity);
    /// The centre of mass in world coordinates.
    engine::Vec3 worldCenterOfMass() const;
    /// The centre of mass in the object's coordinates: the one set, or the colliders' middle.
    engine::Vec3 localCenterOfMass() const;

    void onEnabled() override;
    void onDisabled() override;
    void onDestroyed() override;

    float mass = 1;
    float drag = 0;                 // share of the velocity lost per second
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;       // moved by its transform only, pushes dynamic bodies
    int constraints = 0;            // freeze bits above, e.g. 84 keeps a car level at its height
    float maxAngularVelocity = 7;   // radians per second
    bool automaticCenterOfMass = true;
    engine::Vec3 centerOfMass;      // used when automaticCenterOfMass is off

    // Physics bookkeeping.
    /// The world's record while the body takes part; null while it is disabled.
    internal::BodyRecord* record() const { return record_; }
    void setRecord(internal::BodyRecord* record) { record_ = record; }
    /// The record kept while the body is disabled, so enabling it again builds nothing.
    internal::BodyRecord* parkedRecord() const { return parked_; }
    void setParkedRecord(internal::BodyRecord* record) { parked_ = record; }
    /// Written by the world after each step.
    void storeVelocities(engine::Vec3 linear, engine::Vec3 angular) {
        velocity_ = linear;
        angularVelocity_ = angular;
    }
    engine::Vec3 maskedVelocity(engine::Vec3 velocity) const;
    engine::Vec3 maskedAngularVelocity(engine::Vec3 velocity) const;

private:
    internal::BodyRecord* record_ = nullptr;
    internal::BodyRecord* parked_ = nullptr;
    engine::Vec3 velocity_;
    engine::Vec3 angularVelocity_;
};

}  // namespace physics
