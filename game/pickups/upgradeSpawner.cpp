#include "game/pickups/upgradeSpawner.hpp"

namespace game {

const engine::ComponentType upgradeSpawner::Type = engine::ComponentType::of<upgradeSpawner>("upgradeSpawner");

void upgradeSpawner::describeSharedFields(engine::FieldVisitor& visit) {
    visit("turboSpawntime", turboSpawntime);
    visit("mesileSpawnTime", mesileSpawnTime);
    visit("mkill_spawnTime", mkill_spawnTime);
    visit("noOfTurbo_used", noOfTurbo_used);
    visit("noOfMesile_used", noOfMesile_used);
    visit("noOfmkill_used", noOfmkill_used);
    visit("showCoins", showCoins);
    visit("currentCoinPos", currentCoinPos);
}

}  // namespace game
