#pragma once

#include <string_view>

#include "engine/Collider.hpp"
#include "engine/Object.hpp"
#include "physics/BoxCollider.hpp"
#include "physics/RigidBody.hpp"

namespace game {

/// The car (or other body) a touching collider belongs to: the object of its rigid body, or the
/// collider's own object when it has none. A car's colliders sit on child parts below the tagged root.
inline engine::Object& contactOwner(const engine::Collider& other) {
    if (other.type().isA(physics::BoxCollider::Type)) {
        if (physics::RigidBody* body = static_cast<const physics::BoxCollider&>(other).attachedBody())
            return body->object();
    }
    return other.object();
}

/// True when the touching collider, or the body it belongs to, carries `tag`.
inline bool touchedBy(const engine::Collider& other, std::string_view tag) {
    return other.object().hasTag(tag) || contactOwner(other).hasTag(tag);
}

}  // namespace game
