/*
 * Defines the one type object that every Text's type() returns.
 */
#include "engine/ui/Text.hpp"

namespace engine {

const ComponentType Text::Type = ComponentType::of<Text>("Text");

}  // namespace engine
