/*
 * Registers the explosion's type and binds the method name deactivateExplosion to switchOff.
 */
#include "game/weapons/explosions.hpp"

namespace game {

const engine::ComponentType explosions::Type = engine::ComponentType::of<explosions>(
    "explosions", {engine::Method("deactivateExplosion", &OneShotEffect::switchOff)});

}  // namespace game
