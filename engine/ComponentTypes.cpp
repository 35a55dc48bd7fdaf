/*
 * Keeps a table from class name to type record, seeded at construction with the engine's own
 * components and extended through add. The first time a class is added, a small visitor also
 * passes its class-level fields on to the shared field store. The table holds pointers and string
 * views rather than copies, so the records must outlive it.
 */
#include "engine/ComponentTypes.hpp"

#include <stdexcept>
#include <string>

#include "engine/SharedFields.hpp"
#include "engine/audio/AudioListener.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/scene/Animator.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/Light.hpp"
#include "engine/scene/Mesh.hpp"
#include "engine/scene/ParticleBurst.hpp"
#include "engine/scene/ScenePalette.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiRect.hpp"

namespace engine {

namespace {

/// Registers each field a class visits under "ClassName.field".
class SharedFieldRegistration : public FieldVisitor {
public:
    SharedFieldRegistration(SharedFields& fields, std::string_view className) : fields_(fields), className_(className) {}
    void field(std::string_view name, const FieldRef& ref) override {
        fields_.add(std::string(className_) + "." + std::string(name), ref);
    }

private:
    SharedFields& fields_;
    std::string_view className_;
};

}  // namespace

ComponentTypes::ComponentTypes(SharedFields& sharedFields) : sharedFields_(sharedFields) {
    for (const ComponentType* type : {&Canvas::Type, &UiRect::Type, &Text::Type, &Image::Type, &Slider::Type,
                                      &Button::Type, &AudioSource::Type, &AudioListener::Type, &Light::Type,
                                      &Camera::Type, &Animator::Type, &Mesh::Type, &ParticleBurst::Type, &ScenePalette::Type}) {
        add(*type);
    }
}

void ComponentTypes::add(const ComponentType& type) {
    // emplace leaves an existing entry alone. Adding the same record twice is therefore harmless
    // and registers no fields again, while a different record under a taken name throws.
    const auto [it, added] = byName_.emplace(type.name, &type);
    if (!added && it->second != &type)
        throw std::logic_error("two component classes named " + std::string(type.name));
    // A class that only inherits its base's list has no fields of its own.
    const bool ownFields = type.describeSharedFields &&
                           !(type.base && type.base->describeSharedFields == type.describeSharedFields);
    // ComponentType::of also finds a describeSharedFields that T inherits, and the pointer then
    // equals the base's. Registering it again would list the base's fields under the derived
    // class's name too.
    if (added && ownFields) {
        SharedFieldRegistration registration(sharedFields_, type.name);
        type.describeSharedFields(registration);
    }
}

// Gives null for a name that was never added.
const ComponentType* ComponentTypes::find(std::string_view name) const {
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

}  // namespace engine
