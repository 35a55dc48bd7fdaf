/*
 * Defines the component type that `type()` returns for lights.
 */
#include "engine/scene/Light.hpp"

namespace engine {

const ComponentType Light::Type = ComponentType::of<Light>("Light");

}  // namespace engine
