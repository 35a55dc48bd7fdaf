/*
 * Defines the component type that `type()` returns for images.
 */
#include "engine/ui/Image.hpp"

namespace engine {

const ComponentType Image::Type = ComponentType::of<Image>("Image");

}  // namespace engine
