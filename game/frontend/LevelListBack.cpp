/*
 * Keeps the level list's back button in the opposite state to the garage controls, checking every
 * frame.
 */
#include "game/frontend/LevelListBack.hpp"

#include "engine/Object.hpp"
#include "game/shared/Visibility.hpp"

namespace game {

const engine::ComponentType LevelListBack::Type = engine::ComponentType::of<LevelListBack>("LevelListBack");

void LevelListBack::describeFields(engine::FieldVisitor& v) {
    v("backButton", backButton);
    v("garageControls", garageControls);
}

void LevelListBack::onFrame() {
    const bool garageUp = garageControls && garageControls->activeInHierarchy();
    // Equal states mean the button is wrong, so setShown runs only when something has to change.
    if (backButton && backButton->activeSelf() == garageUp) setShown(backButton, !garageUp);
}

}  // namespace game
