/*
 * Turns trigger contacts into damage on a traffic car. Bullet hits are counted against a
 * threshold, a missile skips the count, and both end in the same wrecking step, which asks for the
 * explosion and switches the car's object off. Only a wreck by player bullet or missile raises
 * traffic_veh_destroyed here.
 */
#include "game/traffic/trafficCar_healthManager.hpp"

#include "engine/Collider.hpp"
#include "engine/Engine.hpp"
#include "game/shared/ContactTag.hpp"
#include "game/signals/WeaponSignals.hpp"

namespace game {

const engine::ComponentType trafficCar_healthManager::Type = engine::ComponentType::of<trafficCar_healthManager>(
    "trafficCar_healthManager", {engine::Method("resetCar", &trafficCar_healthManager::resetCar)});

void trafficCar_healthManager::describeFields(engine::FieldVisitor& v) {
    v("number_of_hits", number_of_hits);
    v("carHitThreshold_value", carHitThreshold_value);
    wreck.describeFields(v);
}

void trafficCar_healthManager::onCreated() { wreck.create(*this); }

void trafficCar_healthManager::onTriggerEnter(engine::Collider& other) {
    // The player's bullet is left to show its own hit.
    if (touchedBy(other, "bullets") && wornOut()) {
        CarWreck::requestCoinsAt(object());
        traffic_veh_destroyed = true;
    }
    if (touchedBy(other, "enemy bullets")) wornOut();
    if (touchedBy(other, "mesile")) {
        wreckCar();
        contactOwner(other).setActive(false);
        traffic_veh_destroyed = true;
    }
}

bool trafficCar_healthManager::wornOut() {
    ++number_of_hits;
    // The product has to pass the threshold, not just reach it: with a threshold of 100 and a
    // damageValue of 25, the fourth hit leaves the car whole and the fifth wrecks it.
    if (number_of_hits * signals::bulletManager::damageValue <= carHitThreshold_value) return false;
    wreckCar();
    return true;
}

void trafficCar_healthManager::wreckCar() {
    CarWreck::requestExplosionAt(object());
    object().setActive(false);
    number_of_hits = 0;
}

void trafficCar_healthManager::onFrame() { wreck.blastOnMonsterKill(*this); }

void trafficCar_healthManager::resetCar() { wreck.reset(*this); }

}  // namespace game
