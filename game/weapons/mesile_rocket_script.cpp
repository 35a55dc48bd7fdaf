/*
 * Flies a missile along its own forward axis at a speed fixed when it is enabled, and switches it
 * off on touching a traffic or enemy car.
 */
#include "game/weapons/mesile_rocket_script.hpp"

#include "engine/Collider.hpp"
#include "engine/Engine.hpp"
#include "game/shared/Tags.hpp"
#include "game/shared/ContactTag.hpp"
#include "game/signals/PlayerSignals.hpp"

namespace game {

const engine::ComponentType mesile_rocket_script::Type = engine::ComponentType::of<mesile_rocket_script>(
    "mesile_rocket_script", {engine::Method("deactivateMesile", &OneShotEffect::switchOff)});

void mesile_rocket_script::describeFields(engine::FieldVisitor& v) {
    v("mesileSpeed", mesileSpeed, engine::Quantity::speed);
    v("carSpeed", carSpeed, engine::Quantity::speed);
}

void mesile_rocket_script::onEnabled() {
    OneShotEffect::onEnabled();
    mesileSpeed = launchSpeed;
    // Taken once per launch: the car speeding up or braking later does not change a missile
    // already in flight.
    carSpeed = signals::carConfigs::current_velocity;
}

void mesile_rocket_script::onFrame() {
    engine::Transform& placement = transform();
    // Only half the car's speed is added: with carSpeed 40 the missile flies at 80 + 0.5 * 40 =
    // 100.
    const float speed = static_cast<float>(mesileSpeed) + carSpeedShare * carSpeed;
    placement.translate(placement.forward() * (speed * engine().deltaTime()));
}

void mesile_rocket_script::onTriggerEnter(engine::Collider& other) {
    if (touchedBy(other, tags::trafficCars) || touchedBy(other, tags::enemy)) switchOff();
}

}  // namespace game
