/*
 * Keeps the steering buttons in step with the saved control scheme, once at creation and then on
 * frames where the preference changed.
 */
#include "game/frontend/KZ_ControlSchemeSwitch.hpp"

#include "engine/Engine.hpp"
#include "game/shared/Visibility.hpp"

namespace game {

const engine::ComponentType KZ_ControlSchemeSwitch::Type =
    engine::ComponentType::of<KZ_ControlSchemeSwitch>("KZ_ControlSchemeSwitch");

void KZ_ControlSchemeSwitch::follow(bool always) {
    const engine::Preferences& preferences = engine().preferences();
    // refresh stands first so that it also runs on the forced call.
    if (!scheme_.refresh(preferences) && !always) return;
    setShown(screenSteering, GameOptions::value(engine(), GameOption::ControllerType) == GameOptions::screenSteering);
}

}  // namespace game
