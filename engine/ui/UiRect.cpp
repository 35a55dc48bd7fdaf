/*
 * Defines the one type object that every UiRect's type() returns.
 */
#include "engine/ui/UiRect.hpp"

namespace engine {

const ComponentType UiRect::Type = ComponentType::of<UiRect>("UiRect");

}  // namespace engine
