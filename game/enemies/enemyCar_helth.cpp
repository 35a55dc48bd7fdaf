/*
 * Turns contacts and monster kills into the destruction of an enemy car. Bullets and missiles end
 * in `destroy`, which parks the car at once, whereas a monster kill goes through `wreck`, which
 * parks it later by way of `resetCar`.
 */
#include "game/enemies/enemyCar_helth.hpp"

#include "engine/Collider.hpp"
#include "engine/Engine.hpp"
#include "game/shared/ContactTag.hpp"
#include "game/signals/WeaponSignals.hpp"

namespace game {

const engine::ComponentType enemyCar_helth::Type = engine::ComponentType::of<enemyCar_helth>(
    "enemyCar_helth", {engine::Method("resetCar", &enemyCar_helth::resetCar)});

void enemyCar_helth::describeFields(engine::FieldVisitor& v) {
    v("carHitThreshold_value", carHitThreshold_value);
    wreck.describeFields(v);
}

void enemyCar_helth::onCreated() { wreck.create(*this); }

void enemyCar_helth::onTriggerEnter(engine::Collider& other) {
    if (touchedBy(other, "bullets")) takeBullet(contactOwner(other));
    if (touchedBy(other, "mesile")) takeMissile(contactOwner(other));
}

void enemyCar_helth::takeBullet(engine::Object& bullet) {
    bullet.setActive(false);
    bulletHit = true;
    ++number_of_hits;
    // The total has to exceed the threshold: at 10 damage per hit and a threshold of 50, the fifth
    // hit returns here and the sixth destroys the car.
    if (number_of_hits * signals::bulletManager::damageValue <= carHitThreshold_value) return;
    engine().log().debug("enemy destroyed");
    destroy();
}

void enemyCar_helth::takeMissile(engine::Object& missile) {
    missile.setActive(false);
    destroy();
}

void enemyCar_helth::destroy() {
    CarWreck::requestExplosionAt(object());
    CarWreck::requestCoinsAt(object());
    // The count is shared, so clearing it makes the next enemy start from zero hits.
    number_of_hits = 0;
    enemyDestroyed = true;
    object().setActive(false);
    enemy_veh_destroyed = true;
}

void enemyCar_helth::onFrame() {
    // True only in the frame that starts the blast, so the count and the signal are set once per
    // blast, while the car stays active until `resetCar`.
    if (!wreck.blastOnMonsterKill(*this)) return;
    number_of_hits = 0;
    enemyDestroyed = true;
}

void enemyCar_helth::resetCar() { wreck.reset(*this); }

}  // namespace game
