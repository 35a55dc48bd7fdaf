#include "engine/ComponentTypes.hpp"

#include <stdexcept>
#include <string>

#include "engine/audio/AudioSource.hpp"
#include "engine/scene/Animator.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/Light.hpp"
#include "engine/scene/Mesh.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiRect.hpp"

namespace engine {

ComponentTypes::ComponentTypes() {
    for (const ComponentType* type : {&Canvas::Type, &UiRect::Type, &Text::Type, &Image::Type, &Slider::Type,
                                      &Button::Type, &AudioSource::Type, &AudioListener::Type, &Light::Type,
                                      &Camera::Type, &Animator::Type, &Mesh::Type}) {
        add(*type);
    }
}

void ComponentTypes::add(const ComponentType& type) {
    const auto [it, added] = byName_.emplace(type.name, &type);
    if (!added && it->second != &type)
        throw std::logic_error("two component classes named " + std::string(type.name));
}

const ComponentType* ComponentTypes::find(std::string_view name) const {
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

}  // namespace engine
