/*
 * Sets the steering buttons' visibility from the ControllerType option, once at creation and then
 * whenever the watched preference refreshes.
 */
#include "game/frontend/ControlSchemeSwitch.hpp"

#include "engine/Engine.hpp"
#include "game/shared/Visibility.hpp"

namespace game {

const engine::ComponentType ControlSchemeSwitch::Type =
    engine::ComponentType::of<ControlSchemeSwitch>("ControlSchemeSwitch");

void ControlSchemeSwitch::follow(bool always) {
    const engine::Preferences& preferences = engine().preferences();
    // refresh stands first so that the forced call at creation runs it too.
    if (!scheme_.refresh(preferences) && !always) return;
    setShown(screenSteering, GameOptions::value(engine(), GameOption::ControllerType) == GameOptions::screenSteering);
}

}  // namespace game
