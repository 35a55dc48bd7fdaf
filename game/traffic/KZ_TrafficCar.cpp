/*
 * Connects one traffic car to the shared CarDriver: engine callbacks arrive here and are passed on
 * with this car's profile and settings. Frames handle leaving the road and the pickup flags, while
 * physics steps do the driving. Turning the car on or off reports it to its pool, which places it
 * again later and calls OnReAligned once it has a new position and rotation.
 */
#include "game/traffic/KZ_TrafficCar.hpp"

#include "engine/Collider.hpp"
#include "engine/Engine.hpp"
#include "game/enemies/turboDestroyTrigger.hpp"
#include "game/shared/ContactTag.hpp"
#include "game/signals/PickupSignals.hpp"
#include "game/traffic/KZ_TrafficPooling.hpp"

namespace game {

// Timed calls find their method by these strings, so "SpeedUp" and "correctCarPos" must match the
// names used in onStart and onEnabled.
const engine::ComponentType KZ_TrafficCar::Type = engine::ComponentType::of<KZ_TrafficCar>(
    "KZ_TrafficCar", {
                         engine::Method("SpeedUp", &KZ_TrafficCar::SpeedUp),
                         engine::Method("ChangeLines", &KZ_TrafficCar::ChangeLines),
                         engine::Method("correctCarPos", &KZ_TrafficCar::correctCarPos),
                         engine::Method("OnReAligned", &KZ_TrafficCar::OnReAligned),
                     });

// Gentler than an enemy: a narrower look ahead, half the swerve, slower cruise, brake lights that work.
const CarProfile KZ_TrafficCar::profile{
    .laneChangeYaw = 5.0f,
    .sensingWidth = 1.0f,
    .cruiseSpeedByPlayerCar = {40.0f, 60.0f, 80.0f},
    .mainMenuSpeed = 30.0f,
    .brakesWhenClose = true,
};

namespace {
constexpr float speedUpPeriod = 4.0f;
constexpr float positionCorrectionDelay = 1.0f;
}  // namespace

void KZ_TrafficCar::describeFields(engine::FieldVisitor& v) {
    driver.describeFields(v);
    v("initialy", initialy, engine::Quantity::position);
    v("isCorrectPosition", isCorrectPosition);
    v("immobilized", immobilized);
    v("halfSpeed", halfSpeed, engine::Quantity::speed);
    v("isnotTraffic", isnotTraffic);
}

void KZ_TrafficCar::onCreated() { driver.create(*this, object().getComponent<turboDestroyTrigger>()); }

void KZ_TrafficCar::onStart() {
    callRepeating("SpeedUp", speedUpPeriod, speedUpPeriod);
    driver.switchLightsToPerVertex();
    driver.setCruiseSpeed(*this, true);
    driver.findScene(*this);
}

void KZ_TrafficCar::onEnabled() {
    if (isCorrectPosition) callLater("correctCarPos", positionCorrectionDelay);
    // The pool gives itself to its cars only after it has made them all and turned them off, so
    // this can still be null here and in onDisabled.
    if (pool) pool->carOnRoad(*this);
}

void KZ_TrafficCar::onDisabled() {
    cancelTimedCalls();
    if (pool) pool->carOffRoad(*this);
}

void KZ_TrafficCar::onFrame() {
    // A deactivation does not end the frame's work: the later steps still run.
    if (CarDriver::matchOver()) object().setActive(false);
    if (driver.offRoadSideways(*this)) object().setActive(false);
    if (!isnotTraffic) driver.armRamTrigger(signals::nitrousUpgrade_Script::nitrousHit);
    // Worked out anew on each frame from both flags, so the body stays passable until the last of
    // the two has ended.
    driver.setBodyPassable(signals::nitrousUpgrade_Script::nitrousHit || signals::monstorKillUpgrade_Script::isMonstorkill);
    driver.frameStep(engine().deltaTime());
}

void KZ_TrafficCar::onPhysicsStep() { driver.physicsStep(*this, engine::Engine::fixedStep); }

void KZ_TrafficCar::onTriggerStay(engine::Collider& other) {
    if (!driver.senses(other)) return;
    driver.startRandomLaneChange(*this);
    // Set after the lane change has been started, and again on each callback for as long as
    // something is sensed.
    driver.maximumSpeed = halfSpeed;
}

void KZ_TrafficCar::onTriggerExit(engine::Collider& other) { driver.sensingEnded(other); }

void KZ_TrafficCar::onCollisionEnter(const engine::Collision& collision) {
    // collided() stands first so that it runs for every collision, even one that brings no
    // collider.
    if (!driver.collided() || !collision.collider) return;
    const engine::Collider& other = *collision.collider;
    if (touchedBy(other, "Player")) engine().log().debug("hit with player");
    if (touchedBy(other, "traffic cars")) {
        engine().log().debug("collided whith other traffic");
        // Straight is among the outcomes, so a bump between traffic cars need not end in a lane
        // change. The range below must match the number of entries.
        constexpr ChangingLines outcomes[] = {ChangingLines::Straight, ChangingLines::Left, ChangingLines::Right};
        driver.changingLines = outcomes[engine().random().range(0, 2)];
    }
}

// Writes the driver's distance and no speed.
void KZ_TrafficCar::SpeedUp() { driver.distance = CarDriver::heldDistance; }

void KZ_TrafficCar::ChangeLines() { driver.startRandomLaneChange(*this); }

void KZ_TrafficCar::correctCarPos() {
    // Only the height is put back, so the car keeps the lane and the progress it has at that
    // moment.
    const engine::Vec3 at = transform().position();
    transform().setPosition({at.x, initialy, at.z});
}

// Called by the pool before it decides whether to turn the car on, so it must also work on an
// inactive car.
void KZ_TrafficCar::OnReAligned() {
    immobilized = false;
    driver.reAligned(*this);
}

}  // namespace game
