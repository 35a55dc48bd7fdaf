/*
 * Defines the component type that `type()` returns for canvases.
 */
#include "engine/ui/Canvas.hpp"

namespace engine {

const ComponentType Canvas::Type = ComponentType::of<Canvas>("Canvas");

}  // namespace engine
