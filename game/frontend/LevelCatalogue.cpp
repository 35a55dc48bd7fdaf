/*
 * Picks the scene for a level and copies the level's constants into the static fields the match
 * reads.
 */
#include "game/frontend/LevelCatalogue.hpp"

#include "engine/Random.hpp"
#include "game/core/coinSystem.hpp"
#include "game/core/scoreManager.hpp"
#include "game/enemies/gameManager.hpp"
#include "game/frontend/KZ_MainMenuHandler.hpp"
#include "game/pickups/upgradeSpawner.hpp"
#include "game/player/carConfigs.hpp"

namespace game {

int LevelCatalogue::chooseScene(const LevelParameters& level, engine::Random& random) {
    if (level.number == 1) return 1;
    // Both ends of the range count, so a draw of 1, 2 or 3 loads scene 2, 3 or 4.
    return random.range(1, 3) + 1;
}

void LevelCatalogue::writeMatchParameters(const LevelParameters& level) {
    KZ_MainMenuHandler::levelNO = level.number;
    coinSystem::TotalTime = level.timeLimit;
    scoreManager::totalEnemyKillto_win = level.killTarget;
    // Level 3 names no count: played after level 2 it keeps that level's 2.
    if (level.enemyKinds) gameManager::gm_no_enemies = *level.enemyKinds;
    KZ_MainMenuHandler::noOfTurboUpgrades = level.allowance;
    KZ_MainMenuHandler::noOfMesileUpgrades = level.allowance;
    KZ_MainMenuHandler::noOfMkillUpgrades = level.allowance;
    // Levels 1 to 3 start from no coins; from level 4 on the count carries over.
    if (level.clearsCoins) coinSystem::currentNo_ofCoins = 0;
    upgradeSpawner::turboSpawntime = turboSpawnTime;
    upgradeSpawner::mesileSpawnTime = missileSpawnTime;
    upgradeSpawner::mkill_spawnTime = monsterKillSpawnTime;
    carConfigs::isManu = false;
}

}  // namespace game
