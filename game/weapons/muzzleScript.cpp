/*
 * Registers the muzzle flash's type and binds the method name deactivate to switchOff.
 */
#include "game/weapons/muzzleScript.hpp"

namespace game {

const engine::ComponentType muzzleScript::Type = engine::ComponentType::of<muzzleScript>(
    "muzzleScript", {engine::Method("deactivate", &OneShotEffect::switchOff)});

}  // namespace game
