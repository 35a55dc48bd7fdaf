#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/Vec3.hpp"
#include "physics/internal/Proxy.hpp"

namespace physics {
class RigidBody;
}

namespace physics::internal {

/// The settings of a body as last handed to Bullet; a difference means a rebuild.
struct BodySettings {
    float mass = 0, drag = 0, angularDrag = 0, maxAngularVelocity = 0;
    bool useGravity = false, kinematic = false, automaticCenterOfMass = false;
    int constraints = 0, layer = -1;
    engine::Vec3 centerOfMass;
    bool operator==(const BodySettings&) const = default;
};

/// The world's side of a RigidBody component.
struct BodyRecord {
    RigidBody* component = nullptr;
    Proxy proxy;
    BodySettings applied;
    bool dirty = true;                 // shape or settings must be handed to Bullet again
    engine::Vec3 localCenterOfMass;    // resolved, in the object's unscaled coordinates
    engine::Vec3 scaledCenterOfMass;   // the same scaled by the object's scale
    std::uint64_t seenVersion = 0;
    bool seen = false;
    btTransform lastStepFrame = btTransform::getIdentity();
    bool steppedOnce = false;
    engine::Vec3 appliedVelocity, appliedAngularVelocity;
    engine::Vec3 stepVelocity;         // at the start of the current step, for impact speeds
    bool parked = false;               // its component is disabled; the Bullet body is kept hidden
    std::size_t storeIndex = 0;        // where the scene keeps it

    btRigidBody* rigid() const { return static_cast<btRigidBody*>(proxy.object.get()); }
};

}  // namespace physics::internal
