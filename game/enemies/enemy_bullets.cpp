/*
 * Drives the gun from a repeating timer alone. The pool is made before the timer starts, and a
 * tick that finds no parked bullet is simply lost, as the result of fire() is ignored.
 */
#include "game/enemies/enemy_bullets.hpp"

namespace game {

const engine::ComponentType enemy_bullets::Type = engine::ComponentType::of<enemy_bullets>(
    "enemy_bullets", {
                         engine::Method("createList_bullets", &enemy_bullets::createList_bullets),
                         engine::Method("enableBullets", &enemy_bullets::enableBullets),
                     });

void enemy_bullets::onCreated() {
    gun.create(*this);
    callRepeating("enableBullets", firePeriod, firePeriod);
}

void enemy_bullets::createList_bullets() { gun.createList_bullets(*this); }

void enemy_bullets::enableBullets() { gun.fire(); }

}  // namespace game
