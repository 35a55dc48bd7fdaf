/*
 * Hands the eleven weapon component types to the registry passed in. A new weapon component needs
 * both its include above and its own line in registerWeaponTypes. The Type objects are statics
 * defined in other source files, so the call belongs after static initialization, when they have
 * been constructed.
 */
#include "game/weapons/WeaponTypes.hpp"

#include "engine/ComponentTypes.hpp"
#include "game/weapons/bulletDeActivator_script.hpp"
#include "game/weapons/bulletHitEffect_script.hpp"
#include "game/weapons/bulletManager.hpp"
#include "game/weapons/bullets.hpp"
#include "game/weapons/bullets2.hpp"
#include "game/weapons/carHitEffect.hpp"
#include "game/weapons/explosions.hpp"
#include "game/weapons/mesile_rocket_script.hpp"
#include "game/weapons/muzzleScript.hpp"
#include "game/weapons/pickup_effect.hpp"
#include "game/weapons/rotateBullets.hpp"

namespace game {

void registerWeaponTypes(engine::ComponentTypes& types) {
    types.add(bulletManager::Type);
    types.add(bullets::Type);
    types.add(bullets2::Type);
    types.add(mesile_rocket_script::Type);
    types.add(muzzleScript::Type);
    types.add(bulletHitEffect_script::Type);
    types.add(explosions::Type);
    types.add(carHitEffect::Type);
    types.add(pickup_effect::Type);
    types.add(bulletDeActivator_script::Type);
    types.add(rotateBullets::Type);
}

}  // namespace game
