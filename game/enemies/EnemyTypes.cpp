/*
 * Hands the static `Type` of the nine enemy component classes to the registry the caller passes
 * in.
 */
#include "game/enemies/EnemyTypes.hpp"

#include "engine/ComponentTypes.hpp"
#include "game/enemies/JumpArc.hpp"
#include "game/enemies/Trucktrigger.hpp"
#include "game/enemies/enemyCar_AI.hpp"
#include "game/enemies/enemyCar_helth.hpp"
#include "game/enemies/enemyKill_textIndicator.hpp"
#include "game/enemies/enemy_bullets.hpp"
#include "game/enemies/gameManager.hpp"
#include "game/enemies/jumptruck_ai.hpp"
#include "game/enemies/turboDestroyTrigger.hpp"

namespace game {

// The `Type` objects are globals defined in other source files, so call this after static
// initialization; an initializer of another global could run before they are constructed.
void registerEnemyTypes(engine::ComponentTypes& types) {
    types.add(gameManager::Type);
    types.add(enemyCar_AI::Type);
    types.add(enemyCar_helth::Type);
    types.add(enemyKill_textIndicator::Type);
    types.add(enemy_bullets::Type);
    types.add(turboDestroyTrigger::Type);
    types.add(Trucktrigger::Type);
    types.add(jumptruck_ai::Type);
    types.add(JumpArc::Type);
}

}  // namespace game
