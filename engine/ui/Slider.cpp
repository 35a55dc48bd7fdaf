/*
 * Defines the one type object that every Slider's type() returns.
 */
#include "engine/ui/Slider.hpp"

namespace engine {

const ComponentType Slider::Type = ComponentType::of<Slider>("Slider");

}  // namespace engine
