/*
 * Moves a camera through a short opening glide and then after the player's car. A spawn event, or
 * a search of the scene, supplies the car; each physics step smooths its speed, and each
 * after-movement step handles the view key and places the camera. The view methods set a target
 * position and a target field of view, and approach turns the former into a camera position.
 * keepBooks must close each of these frames, because the next one works from the positions it
 * stores.
 */
#include "game/player/CarCamera.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Engine.hpp"
#include "engine/PortableMath.hpp"
#include "engine/audio/AudioListener.hpp"
#include "engine/scene/Camera.hpp"
#include "game/core/KZ_GamePlayHandler.hpp"
#include "game/shared/Visibility.hpp"
#include "physics/RigidBody.hpp"
#include "vehicle/VehicleController.hpp"

namespace game {

const engine::ComponentType CarCamera::Type =
    engine::ComponentType::of<CarCamera>("CarCamera", {engine::Method("ChangeCamera", &CarCamera::ChangeCamera)});

namespace {

constexpr float kmhPerUnitPerSecond = 3.6f;
constexpr float speedSmoothing = 1.5f;
constexpr float turnRate = 2.0f;
constexpr float fieldOfViewRate = 3.0f;
constexpr float thirdPersonPitchShare = 0.25f;
constexpr float topSpeedPerStrength = 20.0f;
constexpr float thirdPersonSpeedPerStrength = 3.0f;
constexpr engine::Vec3 introPosition{2, 1, 55};
constexpr engine::Vec3 introAngles{0, -40, 0};

float lerp(float from, float to, float t) { return from + (to - from) * std::clamp(t, 0.0f, 1.0f); }

/// Normalised linear blend of two rotations along the shorter way.
engine::Quat blend(engine::Quat from, engine::Quat to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float dot = from.x * to.x + from.y * to.y + from.z * to.z + from.w * to.w;
    // q and -q are the same rotation, so a negative dot product means the blend would take the
    // long way round; flipping the sign of one side avoids that.
    const float sign = dot < 0 ? -1.0f : 1.0f;
    const float keep = 1.0f - t;
    const float take = t * sign;
    return engine::Quat{from.x * keep + to.x * take, from.y * keep + to.y * take, from.z * keep + to.z * take,
                        from.w * keep + to.w * take}
        .normalized();
}

}  // namespace

void CarCamera::describeFields(engine::FieldVisitor& v) {
    v("cameraMode", cameraMode);
    v("cameraSwitchCount", cameraSwitchCount);
    v("targetFieldOfView", targetFieldOfView);
    v("topFOV", topFOV);
    v("tpsFOV", tpsFOV);
    v("fpsFOV", fpsFOV);
    v("distance", distance, engine::Quantity::size);
    v("height", height, engine::Quantity::size);
    v("rotation", rotation);
    v("targetPosition", targetPosition, engine::Quantity::position);
    v("pastFollowerPosition", pastFollowerPosition, engine::Quantity::position);
    v("pastTargetPosition", pastTargetPosition, engine::Quantity::position);
    v("currentT", currentT);
    v("oldT", oldT);
    v("speed", speed, engine::Quantity::speed);
    v("playerCar", playerCar);
    v("playerRigid", playerRigid);
    v("hoodCam", hoodCam);
    v("tpsCam", tpsCam);
    v("mirrors", mirrors);
    v("audioListener", audioListener);
    v("gameover", gameover);
    v("cam", cam);
}

void CarCamera::onEnabled() {
    KZ_GamePlayHandler::OnPlayerSpawned.add(*this, [this](engine::Object& car) { takeTarget(car); });
    KZ_GamePlayHandler::OnPlayerCrashed.add(*this, [this] { gameover = true; });
}

void CarCamera::onDisabled() {
    // Both handlers go: the events outlive every scene, and a camera's handler must not outlive it.
    KZ_GamePlayHandler::OnPlayerSpawned.remove(*this);
    KZ_GamePlayHandler::OnPlayerCrashed.remove(*this);
}

// Bomb mode replaces the default distance of 6 with 10, which only topView uses.
void CarCamera::onStart() {
    cam = object().getComponent<engine::Camera>();
    transform().setPosition(introPosition);
    transform().setEulerAngles(introAngles);
    moveAudioListenerOffCamera();
    const KZ_GamePlayHandler* handler = KZ_GamePlayHandler::Instance(engine());
    if (handler && handler->mode == Mode::Bomb) distance = bombModeDistance;
}

// A listener on the camera object itself would share the camera's position. Moved to a child
// object, it can be set apart from the camera, which keepBooks does each frame.
void CarCamera::moveAudioListenerOffCamera() {
    auto* listener = object().getComponent<engine::AudioListener>();
    if (!listener) return;
    engine().destroy(*listener);
    engine::Object& carrier = engine().createObject("Audio Listener", &object());
    carrier.addComponent<engine::AudioListener>();
    audioListener = &carrier;
}

// Both mount points become null when the car has no controller; followInMode checks for that
// before it uses them.
void CarCamera::takeTarget(engine::Object& car) {
    playerCar = &car;
    playerRigid = rigidBodyOf(car);
    const auto* controller = car.getComponent<vehicle::VehicleController>();
    hoodCam = controller ? controller->hoodCamera : nullptr;
    tpsCam = controller ? controller->thirdPersonCamera : nullptr;
    mirrors = engine().findByName("Mirrors", true);
}

physics::RigidBody* CarCamera::rigidBodyOf(engine::Object& car) const { return car.getComponent<physics::RigidBody>(); }

engine::Object* CarCamera::sceneVehicle() const {
    const auto* controller = engine().findComponent<vehicle::VehicleController>();
    return controller ? &controller->object() : nullptr;
}

void CarCamera::onPhysicsStep() {
    if (!playerRigid) return;
    const float carSpeed = playerRigid->velocity().length() * kmhPerUnitPerSecond;
    // An exponential approach: each step closes a fixed share of the gap, so jolts in the body's
    // velocity reach the camera softened. A velocity of 10 units per second aims at 36 km/h.
    speed = lerp(speed, carSpeed, engine::Engine::fixedStep * speedSmoothing);
}

void CarCamera::onAfterMovement() {
    if (!playerCar) {
        // Covers a car that was there before the spawn event could announce it. Only the car and
        // its body are filled in here, and following begins on the next frame.
        if (engine::Object* car = sceneVehicle()) {
            playerCar = car;
            playerRigid = rigidBodyOf(*car);
        }
        return;
    }
    if (cameraKeyPressed(*playerCar)) ChangeCamera();
    followCar(*playerCar);
}

bool CarCamera::cameraKeyPressed(const engine::Object& car) const {
    const auto* controller = car.getComponent<vehicle::VehicleController>();
    return controller && !controller->cameraKey.empty() && engine().input().keyPressed(controller->cameraKey);
}

// Precondition: playerCar is set, since the views and keepBooks dereference it unchecked.
void CarCamera::followCar(engine::Object& car) {
    playerRigid = rigidBodyOf(car);
    if (!cam) cam = object().getComponent<engine::Camera>();

    const float step = engine().deltaTime();
    // The glide covers about 4.5 units (3 per second for 1.5 seconds). The books are kept here
    // too, so that the first following frame starts from the camera's real place.
    if (engine().timeSinceSceneLoad() < introSeconds) {
        transform().translate({0, 0, introGlideSpeed * step});
        keepBooks();
        return;
    }
    // The target was set by the view of the previous frame, so a change of view starts to show in
    // the zoom one frame later.
    if (cam) cam->fieldOfView = lerp(cam->fieldOfView, targetFieldOfView, fieldOfViewRate * step);
    if (gameover) {
        // currentT is the z distance covered in the previous frame, so the camera coasts on at its
        // last pace and never backwards. At any other time scale it stands still.
        if (engine().timeScale() == 1.0f) transform().translate({0, 0, std::max(currentT, 0.0f)});
    } else {
        followInMode();
    }
    applySwitchCount();
    keepBooks();
}

void CarCamera::followInMode() {
    switch (cameraMode) {
        case CameraMode::Top:
            topView();
            showMirrors(false);
            break;
        case CameraMode::FPS:
            if (!hoodCam) {
                skipMissingPoint();
                break;
            }
            firstPersonView();
            showMirrors(true);
            break;
        case CameraMode::TPS:
            if (!tpsCam) {
                skipMissingPoint();
                break;
            }
            thirdPersonView();
            break;
    }
}

// Moves the count on when the current view has no mount point: 0 becomes 2, while 1 and 2 become
// 0. applySwitchCount runs later in the same frame and turns 0 into the top view.
void CarCamera::skipMissingPoint() {
    const int next = cameraSwitchCount + 2;
    cameraSwitchCount = next <= 2 ? next : 0;
}

void CarCamera::topView() {
    // Turning comes first because the target below is measured along the camera's new forward
    // direction.
    turnToward(engine::Quat::fromEuler({rotation, 0, 0}));
    const engine::Vec3 car = playerCar->transform().position();
    // x is 0 rather than the car's, so steering does not swing the view sideways. At a settled
    // pitch of 30 degrees, a distance of 6 puts the camera about 5.2 units behind the car; y is
    // then replaced by the fixed height.
    targetPosition = engine::Vec3{0, car.y, car.z} - transform().forward() * distance;
    targetPosition.y = height;
    approach(followStrength(topSpeedPerStrength));
    targetFieldOfView = topFOV;
}

// Mixes two sources: x follows the car itself, while y and z come from the mount point. The pitch
// is a quarter of the top view's, 7.5 degrees for a rotation of 30.
void CarCamera::thirdPersonView() {
    turnToward(engine::Quat::fromEuler({rotation * thirdPersonPitchShare, 0, 0}));
    const engine::Vec3 point = tpsCam->transform().position();
    targetPosition = {playerCar->transform().position().x, point.y, point.z};
    approach(followStrength(thirdPersonSpeedPerStrength));
    targetFieldOfView = tpsFOV;
}

// Sets the position outright instead of calling approach, since any lag would let the camera drift
// away from its mount point.
void CarCamera::firstPersonView() {
    turnToward(engine::Quat::identity());
    targetPosition = hoodCam->transform().position();
    transform().setPosition(targetPosition);
    targetFieldOfView = fpsFOV;
}

void CarCamera::applySwitchCount() {
    // A count requested from outside replaces the current one once; clearing the flag keeps later
    // key presses from being overwritten.
    if (calc_sctichcunt) {
        engine().log().debug("switch count");
        cameraSwitchCount = switchcont;
        calc_sctichcunt = false;
    }
    // Count 2 matches neither line and leaves the mode as it was.
    if (cameraSwitchCount == 1) cameraMode = CameraMode::TPS;
    if (cameraSwitchCount == 0) cameraMode = CameraMode::Top;
}

// Must run after the camera has moved. The listener takes the car's x but the camera's y and z, so
// sounds pan relative to the car.
void CarCamera::keepBooks() {
    const engine::Vec3 position = transform().position();
    if (audioListener) audioListener->transform().setPosition({playerCar->transform().position().x, position.y, position.z});
    pastFollowerPosition = position;
    pastTargetPosition = targetPosition;
    currentT = position.z - oldT;
    oldT = position.z;
}

void CarCamera::turnToward(engine::Quat wanted) {
    transform().setRotation(blend(transform().rotation(), wanted, turnRate * engine().deltaTime()));
}

// The pull grows with speed and fades in over the second after the glide. At 100 km/h the top view
// gets 5, or 2.5 half a second after the glide; a standing car gives 0.
float CarCamera::followStrength(float perSpeed) const {
    return speed / perSpeed * std::clamp(engine().timeSinceSceneLoad() - introSeconds, 0.0f, 1.0f);
}

void CarCamera::approach(float strength) {
    const float step = engine().deltaTime();
    // With no time passed, as in a pause, the camera keeps its place.
    if (std::abs(step) < 1e-7f) return;
    // target - v + f e^-t with v = (T - Q) / t and f = P - Q + v, rearranged so that a pull near zero
    // neither divides by zero nor cancels: it tends to the camera's last place.
    const float t = step * strength;
    const float decay = std::exp(-t);
    // share is (1 - e^-t) / t, which tends to 1 as t nears 0. expm1 keeps the digits that 1 -
    // exp(-t) would lose for small t.
    const float share = std::abs(t) > 1e-6f ? -engine::portable::expm1(-t) / t : 1.0f;
    const engine::Vec3 moved = targetPosition - pastTargetPosition;
    // Example with t = 0.1: if camera and old target were both at 0 and the target is now at 1,
    // share is about 0.952 and the camera moves to about 0.048.
    transform().setPosition(pastTargetPosition + moved * (1.0f - share) + (pastFollowerPosition - pastTargetPosition) * decay);
}

void CarCamera::showMirrors(bool shown) const {
    setShown(mirrors, shown);
}

void CarCamera::ChangeCamera() {
    ++cameraSwitchCount;
    if (cameraSwitchCount == 3) cameraSwitchCount = 0;
}

}  // namespace game
