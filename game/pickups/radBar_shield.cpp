/*
 * Drains the shield bar by each frame's elapsed time against the shared shield_barTime; deactivate
 * switches the bar's own object off.
 */
#include "game/pickups/radBar_shield.hpp"

#include "engine/Engine.hpp"

namespace game {

const engine::ComponentType radBar_shield::Type = engine::ComponentType::of<radBar_shield>(
    "radBar_shield", {engine::Method("deactivate", &radBar_shield::deactivate)});

void radBar_shield::onFrame() { timer.drain(*this, engine().deltaTime(), shield_barTime); }

void radBar_shield::deactivate() { object().setActive(false); }

}  // namespace game
