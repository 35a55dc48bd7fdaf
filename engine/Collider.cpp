/*
 * Defines a type record with no factory and Component as base.
 */
#include "engine/Collider.hpp"

namespace engine {

const ComponentType Collider::Type("Collider", nullptr, {}, &Component::Type);

}  // namespace engine
