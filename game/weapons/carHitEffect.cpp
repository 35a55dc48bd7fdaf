/*
 * Registers the car-hit effect's type and binds the method name deactivateEffect to the inherited
 * switchOff.
 */
#include "game/weapons/carHitEffect.hpp"

namespace game {

const engine::ComponentType carHitEffect::Type = engine::ComponentType::of<carHitEffect>(
    "carHitEffect", {engine::Method("deactivateEffect", &OneShotEffect::switchOff)});

}  // namespace game
