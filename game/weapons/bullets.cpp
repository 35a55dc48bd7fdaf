/*
 * Flies a pooled bullet and reports its hits. Each activation restores the tracer look and the
 * launch speed, and onFrame moves the bullet along its own up axis. Touching a traffic car swaps
 * in the impact look and leaves the bullet's object in shared statics for bulletManager to read on
 * its next frame.
 */
#include "game/weapons/bullets.hpp"

#include "engine/Collider.hpp"
#include "engine/Engine.hpp"
#include "game/shared/Tags.hpp"
#include "game/shared/ContactTag.hpp"
#include "game/signals/PlayerSignals.hpp"
#include "game/weapons/BulletLook.hpp"

namespace game {

const engine::ComponentType bullets::Type = engine::ComponentType::of<bullets>(
    "bullets", {engine::Method("deactivateBullets", &OneShotEffect::switchOff)});

void bullets::describeFields(engine::FieldVisitor& v) {
    v("bulletSpeed", bulletSpeed, engine::Quantity::speed);
    v("carSpeed", carSpeed, engine::Quantity::speed);
    v("bullet", bullet);
    v("effect", effect);
}

void bullets::onEnabled() {
    OneShotEffect::onEnabled();
    showBulletLook(bullet, effect, true);
    bulletSpeed = launchSpeed;
    // Read once per activation, so later changes of the car's speed do not reach a bullet in
    // flight.
    carSpeed = signals::carConfigs::current_velocity;
}

void bullets::onFrame() {
    engine::Transform& placement = transform();
    placement.translate(placement.up() * ((static_cast<float>(bulletSpeed) + carSpeed) * engine().deltaTime()));
}

void bullets::onTriggerEnter(engine::Collider& other) {
    if (!touchedBy(other, tags::trafficCars)) return;
    showBulletLook(bullet, effect, false);
    // Only the bullet's own speed ends; carSpeed still applies, so the impact effect travels on at
    // the car's launch-time speed.
    bulletSpeed = 0;
    CurrentBullet_transform = object();
    isBulletHit = true;
}

}  // namespace game
