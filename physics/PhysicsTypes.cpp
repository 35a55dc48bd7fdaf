/*
 * Adds the static type descriptors of the rigid body and the box collider to a registry.
 */
#include "physics/PhysicsTypes.hpp"

#include "engine/ComponentTypes.hpp"
#include "physics/BoxCollider.hpp"
#include "physics/RigidBody.hpp"

namespace physics {

void registerTypes(engine::ComponentTypes& types) {
    types.add(RigidBody::Type);
    types.add(BoxCollider::Type);
}

}  // namespace physics
