#pragma once

#include "engine/Vec3.hpp"

namespace physics {

class BoxCollider;
class RigidBody;

/// What a ray met first.
struct RaycastHit {
    BoxCollider* collider = nullptr;
    RigidBody* body = nullptr;  // the body the collider is joined to; null for a static collider
    engine::Vec3 point;
    engine::Vec3 normal;
    float distance = 0;
    bool isTrigger = false;
};

/// Whether a query meets trigger colliders.
enum class TriggerQuery { Hit, Ignore };

}  // namespace physics
