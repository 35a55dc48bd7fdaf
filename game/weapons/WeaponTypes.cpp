#include "engine/ComponentTypes.hpp"
#include "game/GameTypes.hpp"
#include "game/weapons/bulletManager.hpp"
#include "game/weapons/bullets.hpp"
#include "game/weapons/bullets2.hpp"

namespace game {

void registerWeaponTypes(engine::ComponentTypes& types) {
    types.add(bulletManager::Type);
    types.add(bullets::Type);
    types.add(bullets2::Type);
}

}  // namespace game
