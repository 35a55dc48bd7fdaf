/*
 * Registers the pick-up effect's type and binds the method name deactivate to the inherited
 * switchOff.
 */
#include "game/weapons/pickup_effect.hpp"

namespace game {

const engine::ComponentType pickup_effect::Type = engine::ComponentType::of<pickup_effect>(
    "pickup_effect", {engine::Method("deactivate", &OneShotEffect::switchOff)});

}  // namespace game
