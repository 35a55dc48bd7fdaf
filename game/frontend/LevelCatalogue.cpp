/*
 * Turns a level's constants into a launch: one function picks the gameplay scene, the other copies
 * the parameters into the shared signals that the match reads. A launch needs both, with the
 * writing after any reset of those signals.
 */
#include "game/frontend/LevelCatalogue.hpp"

#include "engine/Random.hpp"
#include "game/signals/CoreSignals.hpp"
#include "game/signals/EnemySignals.hpp"
#include "game/signals/FrontendSignals.hpp"
#include "game/signals/PickupSignals.hpp"
#include "game/signals/PlayerSignals.hpp"

namespace game {

int LevelCatalogue::chooseScene(const LevelParameters& level, engine::Random& random) {
    if (level.number == 1) return 1;
    // The draw has to include both ends, 1 to 3, to give scenes 2 to 4.
    return random.range(1, 3) + 1;
}

void LevelCatalogue::writeMatchParameters(const LevelParameters& level) {
    signals::KZ_MainMenuHandler::levelNO = level.number;
    signals::coinSystem::TotalTime = level.timeLimit;
    signals::scoreManager::totalEnemyKillto_win = level.killTarget;
    // Levels 3 to 10 carry no value, so level 3 launched after level 2 keeps its 2.
    if (level.enemyKinds) signals::gameManager::gm_no_enemies = *level.enemyKinds;
    signals::KZ_MainMenuHandler::noOfTurboUpgrades = level.allowance;
    signals::KZ_MainMenuHandler::noOfMesileUpgrades = level.allowance;
    signals::KZ_MainMenuHandler::noOfMkillUpgrades = level.allowance;
    // True for levels 1 to 3; from level 4 on the coin counter is left as it stands.
    if (level.clearsCoins) signals::coinSystem::currentNo_ofCoins = 0;
    signals::upgradeSpawner::turboSpawntime = turboSpawnTime;
    signals::upgradeSpawner::mesileSpawnTime = missileSpawnTime;
    signals::upgradeSpawner::mkill_spawnTime = monsterKillSpawnTime;
    signals::carConfigs::isManu = false;
}

}  // namespace game
