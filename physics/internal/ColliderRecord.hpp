#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/Vec3.hpp"
#include "physics/internal/Proxy.hpp"

namespace physics {
class BoxCollider;
}

namespace physics::internal {

struct BodyRecord;

/// The shape of a collider as last handed to Bullet; a difference means a rebuild.
struct ColliderShape {
    engine::Vec3 center, size, scale;
    float friction = 0, bounciness = 0;
    int layer = -1;
    bool operator==(const ColliderShape&) const = default;
};

/// The world's side of a BoxCollider component.
struct ColliderRecord {
    BoxCollider* component = nullptr;
    std::uint32_t id = 0;               // order of registration; keys contact pairs
    BodyRecord* owner = nullptr;        // the body it is joined to
    bool trigger = false;
    Proxy* proxy = nullptr;             // the owner's proxy, or `own`; null until placed
    std::unique_ptr<Proxy> own;
    // Its last own proxy, out of the world, kept to serve again: a car's box that the ram turns into a
    // trigger and back would otherwise make a new one each time.
    std::unique_ptr<Proxy> spare;
    ColliderShape applied;
    btTransform relative = btTransform::getIdentity();  // in the owner's frame, when part of its shape
    std::uint64_t seenVersion = 0;
    std::uint64_t seenHierarchy = 0;
    bool seen = false;
    btTransform lastStepFrame = btTransform::getIdentity();
    bool steppedOnce = false;
    bool movedSinceStep = false;
    bool parked = false;                // its component is disabled; its Bullet object is kept hidden
    std::size_t storeIndex = 0;         // where the scene keeps it
};

}  // namespace physics::internal
