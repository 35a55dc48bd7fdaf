/*
 * Drains the nitrous bar by each frame's elapsed time against the shared turbo_barTime; deactivate
 * switches the bar's own object off.
 */
#include "game/pickups/radBar_turbo.hpp"

#include "engine/Engine.hpp"

namespace game {

const engine::ComponentType radBar_turbo::Type = engine::ComponentType::of<radBar_turbo>(
    "radBar_turbo", {engine::Method("deactivate", &radBar_turbo::deactivate)});

void radBar_turbo::onFrame() { timer.drain(*this, engine().deltaTime(), turbo_barTime); }

void radBar_turbo::deactivate() { object().setActive(false); }

}  // namespace game
