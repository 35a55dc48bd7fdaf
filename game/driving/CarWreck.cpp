/*
 * Passes on wreck requests and runs the monster-kill blast. The static requests leave a car and a
 * raised flag in shared signals, while `create`, `blastOnMonsterKill` and `reset` are steps the
 * holding component calls in that order.
 */
#include "game/driving/CarWreck.hpp"

#include "engine/Engine.hpp"
#include "game/shared/FailSoft.hpp"
#include "game/signals/PickupSignals.hpp"
#include "game/signals/WeaponSignals.hpp"

namespace game {

void CarWreck::requestExplosionAt(engine::Object& car) {
    signals::bulletManager::currentExplosionPosition = car;
    signals::bulletManager::activateExplosion = true;
}

void CarWreck::requestCoinsAt(engine::Object& car) {
    signals::upgradeSpawner::currentCoinPos = car;
    signals::upgradeSpawner::showCoins = true;
}

void CarWreck::describeFields(engine::FieldVisitor& v) {
    v("mkill_explosionEffect", mkill_explosionEffect);
    v("temp_explosion", temp_explosion);
    v("updateCondition", updateCondition);
}

void CarWreck::create(engine::Component& car) {
    if (!sceneHas(car, mkill_explosionEffect, "mkill_explosionEffect")) return;
    temp_explosion = car.engine().instantiate(*mkill_explosionEffect);
    temp_explosion->setActive(false);
}

bool CarWreck::blastOnMonsterKill(engine::Component& car) {
    // The latch keeps a kill flag that stays up for several frames from starting the blast again;
    // `reset` reopens it.
    if (!signals::monstorKillUpgrade_Script::isMonstorkill || !updateCondition) return false;
    updateCondition = false;
    // Without a template there is no explosion to show, but the car is still scheduled for
    // parking.
    if (temp_explosion) {
        temp_explosion->transform().setPosition(car.transform().position());
        temp_explosion->setActive(true);
    }
    // Scheduled by name, so the holding component has to register a `resetCar` method that calls
    // `reset`.
    car.callLater("resetCar", blastTime);
    return true;
}

void CarWreck::reset(engine::Component& car) {
    updateCondition = true;
    car.object().setActive(false);
}

}  // namespace game
