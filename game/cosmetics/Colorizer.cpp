/*
 * Compares the tint with the one seen last frame and writes it to the light only when they differ.
 */
#include "game/cosmetics/Colorizer.hpp"

#include "engine/Object.hpp"
#include "engine/scene/Light.hpp"

namespace game {

const engine::ComponentType Colorizer::Type = engine::ComponentType::of<Colorizer>("Colorizer");

void Colorizer::describeFields(engine::FieldVisitor& v) {
    v("TintColor", TintColor);
    v("oldColor", oldColor);
}

void Colorizer::onFrame() {
    if (TintColor != oldColor) {
        if (auto* light = object().getComponentInChildren<engine::Light>()) light->color = TintColor;
    }
    // Recorded even when no light was found, so a light added later waits for the next change.
    oldColor = TintColor;
}

}  // namespace game
