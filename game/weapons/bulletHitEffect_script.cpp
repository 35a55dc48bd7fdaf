/*
 * Names the inherited switch-off "deactivate", the single method that OneShotEffect's constructor
 * requires of the type.
 */
#include "game/weapons/bulletHitEffect_script.hpp"

namespace game {

const engine::ComponentType bulletHitEffect_script::Type = engine::ComponentType::of<bulletHitEffect_script>(
    "bulletHitEffect_script", {engine::Method("deactivate", &OneShotEffect::switchOff)});

}  // namespace game
