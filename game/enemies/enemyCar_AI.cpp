/*
 * Connects one enemy car's engine callbacks to its `CarDriver`, which does the steering, and its
 * `EnemyGun`, which does the shooting. Creation builds both, the start sets up the repeating
 * calls, and after that each frame decides whether the car stays on the road. Sensor contacts lead
 * to lane changes and to delayed shots. Nitrous and bullet hits arrive through shared signals.
 */
#include "game/enemies/enemyCar_AI.hpp"

#include "engine/Collider.hpp"
#include "engine/Engine.hpp"
#include "engine/scene/Camera.hpp"
#include "game/enemies/turboDestroyTrigger.hpp"
#include "game/shared/ContactTag.hpp"
#include "game/signals/EnemySignals.hpp"
#include "game/signals/PickupSignals.hpp"

namespace game {

// The strings given to `callRepeating` and `callLater` below are names from this table, so rename
// an entry and its callers together.
const engine::ComponentType enemyCar_AI::Type = engine::ComponentType::of<enemyCar_AI>(
    "enemyCar_AI", {
                       engine::Method("SpeedUp", &enemyCar_AI::SpeedUp),
                       engine::Method("ChangeLines", &enemyCar_AI::ChangeLines),
                       engine::Method("OnReAligned", &enemyCar_AI::OnReAligned),
                       engine::Method("enableBullets", &enemyCar_AI::enableBullets),
                       engine::Method("createList_bullets", &enemyCar_AI::createList_bullets),
                   });

const CarProfile enemyCar_AI::profile{
    .laneChangeYaw = 10.0f,
    .sensingWidth = 1.5f,
    .cruiseSpeedByPlayerCar = {60.0f, 80.0f, 100.0f},
    .mainMenuSpeed = 35.0f,
    .brakesWhenClose = false,
};

namespace {
constexpr float speedUpPeriod = 4.0f;
constexpr int laneChangeEarliest = 15;
constexpr int laneChangeLatest = 44;
constexpr float laneChangeAfterHit = 1.0f;
}  // namespace

void enemyCar_AI::describeFields(engine::FieldVisitor& v) {
    driver.describeFields(v);
    v("isEnemy", isEnemy);
    v("enemydisableDistance", enemydisableDistance, engine::Quantity::size);
    gun.describeFields(v);
    v("canFire", canFire);
}

void enemyCar_AI::onCreated() {
    driver.create(*this, object().getComponent<turboDestroyTrigger>());
    gun.create(*this);
}

void enemyCar_AI::onStart() {
    callRepeating("SpeedUp", speedUpPeriod, speedUpPeriod);
    // The first delay and the period are drawn separately for each car, which keeps cars that
    // start together from changing lanes in step.
    const float firstChange = static_cast<float>(engine().random().range(laneChangeEarliest, laneChangeLatest));
    const float changePeriod = static_cast<float>(engine().random().range(laneChangeEarliest, laneChangeLatest));
    callRepeating("ChangeLines", firstChange, changePeriod);
    driver.switchLightsToPerVertex();
    driver.setCruiseSpeed(*this, isEnemy);
    // The camera object is looked up once here; if there is no main camera at this point, the
    // distance check in `onFrame` is skipped.
    if (engine::Camera* camera = engine::Camera::main(engine())) camera_ = camera->object();
    driver.findScene(*this);
}

void enemyCar_AI::onFrame() {
    // A deactivation does not end the frame's work: the later steps still run.
    if (CarDriver::matchOver()) object().setActive(false);
    if (driver.offRoadSideways(*this)) object().setActive(false);
    driver.frameStep(engine().deltaTime());
    if (camera_) {
        const float cameraZ = camera_->transform().position().z;
        const float z = transform().position().z;
        // Keeps the car within a window along z: with the camera at z = 100 and the default
        // distance of 30, it is parked beyond 425 or below 70. A parked car is free for the
        // spawner to place again.
        if (z > cameraZ + aheadLimit || z < cameraZ - enemydisableDistance) object().setActive(false);
    }
    // Both calls get the nitrous flag each frame, so the ram trigger and the passable body switch
    // on and off together.
    driver.armRamTrigger(signals::nitrousUpgrade_Script::nitrousHit);
    driver.setBodyPassable(signals::nitrousUpgrade_Script::nitrousHit);
    // The flag is shared by the enemy cars and lowered here, so one hit leads to one lane change,
    // made by the first car whose frame sees it.
    if (signals::enemyCar_helth::bulletHit) {
        callLater("ChangeLines", laneChangeAfterHit);
        signals::enemyCar_helth::bulletHit = false;
        engine().log().debug("enemy change line due to bullet hit");
    }
}

void enemyCar_AI::onPhysicsStep() { driver.physicsStep(*this, engine::Engine::fixedStep); }

// Runs for as long as the contact lasts, so what it calls must bear repetition; for shots,
// `canFire` sees to that.
void enemyCar_AI::onTriggerStay(engine::Collider& other) {
    if (!driver.senses(other)) return;
    driver.startRandomLaneChange(*this);
    sight(other);
}

void enemyCar_AI::sight(const engine::Collider& target) {
    // `canFire` stays false from the sighting until `enableBullets` runs 0.1 seconds later, so
    // repeated contacts in between do not queue further shots.
    if (!canFire || !target.object().activeInHierarchy()) return;
    if (!touchedBy(target, "traffic cars") && !touchedBy(target, "Player")) return;
    callLater("enableBullets", shotDelay);
    canFire = false;
}

void enemyCar_AI::onTriggerExit(engine::Collider& other) { driver.sensingEnded(other); }

void enemyCar_AI::onCollisionEnter(const engine::Collision&) { driver.collided(); }

void enemyCar_AI::SpeedUp() { driver.distance = CarDriver::heldDistance; }

void enemyCar_AI::ChangeLines() { driver.startRandomLaneChange(*this); }

void enemyCar_AI::OnReAligned() { driver.reAligned(*this); }

// The result of `fire` is ignored on purpose of rearming: even when no bullet is free, `canFire`
// opens again and a later sighting can retry.
void enemyCar_AI::enableBullets() {
    gun.fire();
    canFire = true;
}

void enemyCar_AI::createList_bullets() { gun.createList_bullets(*this); }

}  // namespace game
