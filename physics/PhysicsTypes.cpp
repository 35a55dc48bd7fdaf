/*
 * Defines the type descriptors of the two physics components, the box collider's built with the
 * address of the engine's collider type, and adds both to a registry.
 */
#include "physics/PhysicsTypes.hpp"

#include "engine/ComponentTypes.hpp"
#include "physics/BoxCollider.hpp"
#include "physics/RigidBody.hpp"

namespace physics {

const engine::ComponentType RigidBody::Type = engine::ComponentType::of<RigidBody>("RigidBody");
const engine::ComponentType BoxCollider::Type =
    engine::ComponentType::of<BoxCollider>("BoxCollider", {}, &engine::Collider::Type);

void registerTypes(engine::ComponentTypes& types) {
    types.add(RigidBody::Type);
    types.add(BoxCollider::Type);
}

}  // namespace physics
