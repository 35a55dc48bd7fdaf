/*
 * Creates the enemy cars once and then reuses them: a spawn tick moves a parked car ahead of the
 * camera and activates it. Creation fills the slots, and the start reads the chosen level, sets
 * the first car's threshold and picks the schedule. Whether a car is active is the only record of
 * its being on the road, so whatever deactivates it also makes it ready for its next tick.
 */
#include "game/enemies/gameManager.hpp"

#include <string>

#include "engine/Engine.hpp"
#include "engine/scene/Camera.hpp"
#include "game/enemies/enemyCar_helth.hpp"
#include "game/shared/FailSoft.hpp"
#include "game/signals/FrontendSignals.hpp"

namespace game {

const engine::ComponentType gameManager::Type = engine::ComponentType::of<gameManager>(
    "gameManager", {
                       engine::Method("mission1", &gameManager::mission1),
                       engine::Method("mission4", &gameManager::mission4),
                       engine::Method("spawn_enemy1", &gameManager::spawn_enemy1),
                       engine::Method("spawn_enemy2", &gameManager::spawn_enemy2),
                       engine::Method("spawn_enemy3", &gameManager::spawn_enemy3),
                       engine::Method("spawn_enemy4", &gameManager::spawn_enemy4),
                       engine::Method("gm_enableEnemies", &gameManager::gm_enableEnemies),
                       engine::Method("spawnCaller", &gameManager::spawnCaller),
                       engine::Method("respawnEnemy", &gameManager::respawnEnemy),
                   });

void gameManager::describeFields(engine::FieldVisitor& v) {
    v("enemy1", enemy1);
    v("enemy2", enemy2);
    v("enemy3", enemy3);
    v("enemy4", enemy4);
    v("gm_enemyList", gm_enemyList);
    v("temp1", temp1);
    v("temp2", temp2);
    v("temp3", temp3);
    v("temp4", temp4);
    v("temp1_currentx", temp1_currentx);
    v("temp1_currenty", temp1_currenty);
    v("temp2_currentx", temp2_currentx);
    v("temp2_currenty", temp2_currenty);
}

// Levels count from 1 and the table from 0: level 4 reads entry 3, a threshold of 70 with two
// enemies. Level 0, negative levels and those past 10 give no value.
std::optional<EnemyLevel> gameManager::levelSetUp(int level) {
    if (level < 1 || level > static_cast<int>(levels.size())) return std::nullopt;
    return levels[static_cast<std::size_t>(level - 1)];
}

// The cars have to exist before `onStart`, which writes the level's threshold into the one in
// `temp1`.
void gameManager::onCreated() {
    temp1 = makeParkedCar(enemy1);
    temp2 = makeParkedCar(enemy2);
    temp3 = makeParkedCar(enemy3);
    temp4 = makeParkedCar(enemy4);
    // Slot order: entry 0 is slot 1. A slot whose template the scene left empty keeps its place, empty.
    gm_enemyList.insert(gm_enemyList.end(), {temp1, temp2, temp3, temp4});
    engine().log().debug("isgarage is set false here ");
    signals::scrip_disabler::isGarage = false;
}

engine::Object* gameManager::makeParkedCar(const engine::Ref<engine::Object>& carTemplate) {
    if (!carTemplate) return nullptr;
    engine::Object& car = engine().instantiate(*carTemplate);
    // Parked from the start, because `spawnTick` passes over a car that is already active.
    car.setActive(false);
    return &car;
}

void gameManager::onStart() {
    const std::optional<EnemyLevel> level = levelSetUp(signals::KZ_MainMenuHandler::levelNO);
    // Without a level set-up nothing is scheduled, so the cars stay parked.
    if (!level) return;
    setSlotOneThreshold(level->slotOneThreshold);
    if (level->twoEnemies) {
        mission4();
    } else {
        mission1();
    }
}

void gameManager::setSlotOneThreshold(int threshold) {
    engine::Object* car = temp1.get();
    if (!car) return;
    // Only the slot 1 car is changed; the others keep the threshold they were instantiated with.
    if (auto* health = car->getComponent<enemyCar_helth>()) health->carHitThreshold_value = threshold;
}

void gameManager::mission1() { callRepeating("spawn_enemy1", firstSpawnDelay, spawnPeriod); }

// Adds slot 2 to the one-enemy schedule: slot 1 ticks at 6, 9, 12 seconds and slot 2 at 8, 11, 14,
// so the two do not arrive together.
void gameManager::mission4() {
    mission1();
    callRepeating("spawn_enemy2", secondSlotFirstDelay, spawnPeriod);
}

void gameManager::spawn_enemy1() { spawnTick(temp1, 0); }
void gameManager::spawn_enemy2() { spawnTick(temp2, 1); }
void gameManager::spawn_enemy3() { spawnTick(temp3, 2); }
void gameManager::spawn_enemy4() { spawnTick(temp4, 3); }

void gameManager::spawnTick(const engine::Ref<engine::Object>& enemy, int slot) {
    // An active car is left where it is, and the tick is not made up for: a slot 1 car destroyed
    // at 7 seconds returns at the 9-second tick.
    if (!enemy || enemy->activeInHierarchy()) return;
    const engine::Camera* camera = engine::Camera::main(engine());
    if (!sceneHas(*this, camera, "a main camera")) return;
    const bool ownOffset = slot == 0;
    // Slot 0 reads the `temp1` offsets; slots 1 to 3 all read the `temp2` pair.
    const float x = ownOffset ? temp1_currentx : temp2_currentx;
    const float height = ownOffset ? temp1_currenty : temp2_currenty;
    // With the camera at z = 1000, slot 0 lands at 1150 and slot 1 at 1200. Distances must stay
    // below `enemyCar_AI::aheadLimit`, 325, or the car would park itself again in its next frame.
    const float z = camera->transform().position().z + distanceAhead[static_cast<std::size_t>(slot)];
    // Moved before it is activated, so the car does not show up at the spot where it was last
    // parked.
    enemy->transform().setPosition({x, height + spawnHeight, z});
    enemy->setActive(true);
}

void gameManager::gm_enableEnemies() {
    // A count of zero or less skips the draw and picks slot 0.
    const int x = gm_no_enemies > 0 ? engine().random().range(0, gm_no_enemies - 1) : 0;
    engine().log().debug("value of x " + std::to_string(x));
    // The index is used on both the roster and `distanceAhead`, so it is checked against the size
    // of each; a larger enemy count can draw a slot that does nothing.
    if (x >= 0 && x < slotCount && x < static_cast<int>(gm_enemyList.size()))
        spawnTick(gm_enemyList[static_cast<std::size_t>(x)], x);
}

// Forms a loop with `respawnEnemy`, which calls back here after each attempt: one call keeps a
// random slot being tried every 6 seconds. A second call would start another loop alongside it.
void gameManager::spawnCaller() { callLater("respawnEnemy", respawnDelay); }

void gameManager::respawnEnemy() {
    gm_enableEnemies();
    spawnCaller();
}

}  // namespace game
