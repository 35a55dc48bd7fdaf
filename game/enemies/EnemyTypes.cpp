#include "engine/ComponentTypes.hpp"
#include "game/GameTypes.hpp"
#include "game/enemies/enemyCar_helth.hpp"
#include "game/enemies/gameManager.hpp"
#include "game/enemies/turboDestroyTrigger.hpp"

namespace game {

void registerEnemyTypes(engine::ComponentTypes& types) {
    types.add(gameManager::Type);
    types.add(enemyCar_helth::Type);
    types.add(turboDestroyTrigger::Type);
}

}  // namespace game
