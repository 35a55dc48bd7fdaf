/*
 * Turns a collection into a timed burst: it raises nitrousHit, counts the use for upgradeSpawner,
 * pushes the player's car forward and shows the turbo bar. A timed call lowers nitrousHit after
 * boostTime.
 */
#include "game/pickups/nitrousUpgrade_Script.hpp"

#include "engine/Engine.hpp"
#include "game/shared/Visibility.hpp"
#include "game/signals/PickupSignals.hpp"
#include "physics/RigidBody.hpp"
#include "vehicle/VehicleController.hpp"

namespace game {

const engine::ComponentType nitrousUpgrade_Script::Type = engine::ComponentType::of<nitrousUpgrade_Script>(
    "nitrousUpgrade_Script", {
                                 engine::Method("hideEffect", &nitrousUpgrade_Script::hideEffect),
                                 engine::Method("stopNitrous", &nitrousUpgrade_Script::stopNitrous),
                             });

void nitrousUpgrade_Script::describeFields(engine::FieldVisitor& v) {
    item.describeFields(v);
    v("turboBar", turboBar);
}

void nitrousUpgrade_Script::onCreated() { turboBar = engine().findPath(barPath); }

void nitrousUpgrade_Script::onTriggerEnter(engine::Collider& other) {
    if (!item.collect(*this, other)) return;
    signals::pickupAnnouncer::condition = true;
    nitrousHit = true;
    ++signals::upgradeSpawner::noOfTurbo_used;
    // Timed calls are not cancelled on disabling here, unlike in coinsScript, because this one has
    // to run after the pick-up is parked.
    callLater("stopNitrous", boostTime);
    boostPlayerCar();
    show(turboBar);
}

// Straight ahead only: sideways and vertical speed are dropped, forward speed grows.
void nitrousUpgrade_Script::boostPlayerCar() {
    // Without a body only the push is skipped; the flag, count and bar still apply. A forward
    // speed of 30 becomes 80.
    physics::RigidBody* body = vehicle::VehicleController::lastCreatedBody.get();
    if (!body) return;
    body->setVelocity({0, 0, body->velocity().z + boostSpeed});
}

void nitrousUpgrade_Script::hideEffect() { item.park(*this); }

void nitrousUpgrade_Script::stopNitrous() { nitrousHit = false; }

}  // namespace game
