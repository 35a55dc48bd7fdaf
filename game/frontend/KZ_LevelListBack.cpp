/*
 * Compares the back button with the garage controls every frame and switches the button only when
 * both are up or both are down. Without garage controls the button is shown.
 */
#include "game/frontend/KZ_LevelListBack.hpp"

#include "engine/Object.hpp"
#include "game/shared/Visibility.hpp"

namespace game {

const engine::ComponentType KZ_LevelListBack::Type = engine::ComponentType::of<KZ_LevelListBack>("KZ_LevelListBack");

void KZ_LevelListBack::describeFields(engine::FieldVisitor& v) {
    v("backButton", backButton);
    v("garageControls", garageControls);
}

void KZ_LevelListBack::onFrame() {
    const bool garageUp = garageControls && garageControls->activeInHierarchy();
    if (backButton && backButton->activeSelf() == garageUp) setShown(backButton, !garageUp);
}

}  // namespace game
