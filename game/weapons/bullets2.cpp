/*
 * Flies a bullet along its own +y until it touches a traffic car or the player, then swaps the
 * bullet look for the impact and holds it in place. Each enabling restores look and speed, so the
 * object starts afresh.
 */
#include "game/weapons/bullets2.hpp"

#include "engine/Collider.hpp"
#include "engine/Engine.hpp"
#include "game/shared/Tags.hpp"
#include "game/shared/ContactTag.hpp"
#include "game/weapons/BulletLook.hpp"

namespace game {

const engine::ComponentType bullets2::Type = engine::ComponentType::of<bullets2>(
    "bullets2", {engine::Method("deactivateBullets", &OneShotEffect::switchOff)});

void bullets2::describeFields(engine::FieldVisitor& v) {
    v("bulletSpeed", bulletSpeed, engine::Quantity::speed);
    v("bullet", bullet);
    v("effect", effect);
}

void bullets2::onEnabled() {
    OneShotEffect::onEnabled();
    showBulletLook(bullet, effect, true);
    bulletSpeed = launchSpeed;
}

void bullets2::onFrame() {
    engine::Transform& placement = transform();
    // At launchSpeed 100 a deltaTime of 0.02 moves it 2 units; after a hit the speed is 0, so it
    // stays put.
    placement.translate(placement.up() * (static_cast<float>(bulletSpeed) * engine().deltaTime()));
}

void bullets2::onTriggerEnter(engine::Collider& other) {
    if (touchedBy(other, tags::trafficCars)) stopAndShowImpact();
    if (touchedBy(other, tags::player)) {
        stopAndShowImpact();
        isBullethit_player = true;
    }
}

void bullets2::stopAndShowImpact() {
    showBulletLook(bullet, effect, false);
    bulletSpeed = 0;
}

}  // namespace game
