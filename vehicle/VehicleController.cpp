/*
 * Turns driver input into the motion of a rigid body and shows the result in lamps and engine
 * sound. Creation caches the body, finds named points and makes the sound source; without a body
 * it stops early, and physics steps then do nothing. Each physics step reads input, eases the
 * steering, lets ArcadeDrive compute new velocities while the car is on the ground, and leaves
 * speed and braking_ behind. Each frame reads those two and the switches to set light intensities
 * and pitch. The event handlers only flip switches, which take effect at the next step or frame.
 */
#include "vehicle/VehicleController.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Engine.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/scene/Light.hpp"
#include "physics/BoxCollider.hpp"
#include "physics/PhysicsWorld.hpp"
#include "physics/RigidBody.hpp"
#include "vehicle/GasPedal.hpp"
#include "vehicle/SteerButton.hpp"
#include "vehicle/SoundSourceFactory.hpp"

namespace vehicle {

const engine::ComponentType VehicleController::Type = engine::ComponentType::of<VehicleController>(
    "VehicleController",
    {engine::Method("onPlayerSpawned", &VehicleController::onPlayerSpawned),
     engine::Method("onPlayerDisabled", &VehicleController::onPlayerDisabled),
     engine::Method("onPlayerEnabled", &VehicleController::onPlayerEnabled),
     engine::Method("onPlayerCrashed", &VehicleController::onPlayerCrashed),
     engine::Method("setCanControl", &VehicleController::setCanControl),
     engine::Method("setEngineRunning", &VehicleController::setEngineRunning),
     engine::Method("setLowBeamHeadlights", &VehicleController::setLowBeamHeadlights),
     engine::Method("setHighBeamHeadlights", &VehicleController::setHighBeamHeadlights)});

namespace {

constexpr float kmhPerUnit = 3.6f;

// Depth-first search that starts with the root itself; when several objects share the name, the
// first one met in child order wins.
engine::Object* findByName(engine::Object& root, std::string_view name) {
    if (root.name() == name) return &root;
    for (const auto& child : root.children()) {
        if (engine::Object* found = findByName(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

// The private run-time state (body_, engineSource_, steer_, braking_) is not described, so
// visitors see only the public fields.
void VehicleController::describeFields(engine::FieldVisitor& v) {
    v("maxSpeed", maxSpeed, engine::Quantity::speed);
    v("acceleration", acceleration);
    v("brakeTorque", brakeTorque);
    v("steerAngle", steerAngle, engine::Quantity::angle);
    v("highSpeedSteerAngle", highSpeedSteerAngle, engine::Quantity::angle);
    v("highSpeedSteerAngleAtSpeed", highSpeedSteerAngleAtSpeed, engine::Quantity::speed);
    v("maxLateralAcceleration", maxLateralAcceleration);
    v("reverseSpeed", reverseSpeed, engine::Quantity::speed);
    v("wheelbase", wheelbase, engine::Quantity::size);
    v("wheelRadius", wheelRadius, engine::Quantity::size);
    v("steeringSpeed", steeringSpeed);
    v("groundCheckDistance", groundCheckDistance, engine::Quantity::size);
    v("keepUpright", keepUpright);
    v("canControl", canControl);
    v("engineRunning", engineRunning);
    v("lowBeamHeadlightsOn", lowBeamHeadlightsOn);
    v("highBeamHeadlightsOn", highBeamHeadlightsOn);
    v("externalInput", externalInput);
    v("throttleInput", throttleInput);
    v("brakeInput", brakeInput);
    v("steerInput", steerInput);
    v("headLights", headLights);
    v("brakeLights", brakeLights);
    v("wheelModels", wheelModels);
    v("lowBeamIntensity", lowBeamIntensity);
    v("highBeamIntensity", highBeamIntensity);
    v("engineSound", engineSound);
    v("idlePitch", idlePitch);
    v("topPitch", topPitch);
    v("centerOfMassPoint", centerOfMassPoint);
    v("hoodCamera", hoodCamera);
    v("thirdPersonCamera", thirdPersonCamera);
    v("centerOfMassName", centerOfMassName);
    v("hoodCameraName", hoodCameraName);
    v("thirdPersonCameraName", thirdPersonCameraName);
    v("cameraKey", cameraKey);
    v("speed", speed, engine::Quantity::speed);
}

void VehicleController::onCreated() {
    body_ = object().getComponent<physics::RigidBody>();
    if (!body_) {
        engine().log().error("the vehicle controller of \"" + object().name() + "\" has no rigid body on its object");
        return;
    }
    // Published only once a body is known to exist, and overwritten by each later car.
    lastCreatedBody = body_;
    // Must come before the test below, since it may fill in centerOfMassPoint by name.
    findPoints();
    if (centerOfMassPoint) {
        body_->automaticCenterOfMass = false;
        // The point's world position is brought into the car's own space.
        body_->centerOfMass = transform().inverseTransformPoint(centerOfMassPoint->transform().position());
    }
    // Added to constraints the body already has; rotation about Y stays free, so the car can still
    // turn.
    if (keepUpright) body_->constraints |= physics::RigidBody::freezeRotationX | physics::RigidBody::freezeRotationZ;
    // The drive model does the grip; the body only rests on the road.
    std::vector<physics::BoxCollider*> colliders;
    object().getComponentsInChildren(colliders, true);
    for (physics::BoxCollider* collider : colliders) {
        // Friction left on here would work against the velocities the drive model sets. Triggers
        // are left as they are.
        if (!collider->trigger) collider->friction = 0;
    }
    if (!engineSound.empty()) {
        SoundSettings sound;
        sound.clip = engineSound;
        sound.loop = true;
        sound.playNow = engineRunning;
        sound.nearDistance = 2;
        sound.farDistance = 50;
        sound.pitch = idlePitch;
        // With no clip named, engineSource_ stays null and workEngineSound returns at once.
        engineSource_ = &SoundSourceFactory::create(object(), "Engine Sound", sound);
    }
}

// References that are already set are kept; one whose name matches nothing stays null.
void VehicleController::findPoints() {
    if (!centerOfMassPoint) centerOfMassPoint = findByName(object(), centerOfMassName);
    if (!hoodCamera) hoodCamera = findByName(object(), hoodCameraName);
    if (!thirdPersonCamera) thirdPersonCamera = findByName(object(), thirdPersonCameraName);
}

void VehicleController::onDestroyed() {
    // A newer car may have taken the slot, and its entry must survive the end of this one.
    if (lastCreatedBody == body_) lastCreatedBody = nullptr;
}

physics::RigidBody* VehicleController::body() const { return body_.get(); }

// Tries the marked point first, then the body's own centre, and last the object's position, so it
// gives an answer without a body too.
engine::Vec3 VehicleController::centerOfMassPosition() const {
    if (centerOfMassPoint) return centerOfMassPoint->transform().position();
    return body_ ? body_->worldCenterOfMass() : transform().position();
}

void VehicleController::onPlayerSpawned() {
    if (!engineRunning) setEngineRunning(true);
}

// Takes away control only; the engine keeps running, unlike after a crash.
void VehicleController::onPlayerDisabled() { setCanControl(false); }

void VehicleController::onPlayerEnabled() {
    setCanControl(true);
    setEngineRunning(true);
}

void VehicleController::onPlayerCrashed() {
    setCanControl(false);
    setEngineRunning(false);
}

DriveInput VehicleController::readInput() const {
    if (!canControl) return {};
    const engine::Input& held = engine().input();
    DriveInput input = externalInput ? DriveInput{throttleInput, brakeInput, steerInput}
                                     : DriveInput{held.throttle, held.brake, held.steer};
    // A held gas control overrides the throttle from code as well, while on-screen steering below
    // yields to externalInput.
    if (GasPedal::anyHeld(engine())) input.throttle = 1;
    if (!externalInput) {
        if (const std::optional<float> onScreen = SteerButton::steering(engine())) input.steer = *onScreen;
    }
    input.throttle = std::clamp(input.throttle, 0.0f, 1.0f);
    input.brake = std::clamp(input.brake, 0.0f, 1.0f);
    input.steer = std::clamp(input.steer, -1.0f, 1.0f);
    return input;
}

DriveSettings VehicleController::settings() const {
    DriveSettings s;
    s.topSpeed = maxSpeed / kmhPerUnit;
    s.acceleration = acceleration;
    const float wheels = 4;
    // Torque over radius is the force of one wheel; four of them over the mass give the
    // deceleration. With 1000 per wheel, radius 0.35 and mass 1500 that is 4000 / 525, about 7.6.
    // The lower bounds keep the divisor above zero. The caller must have checked body_.
    s.brakeDeceleration = wheels * brakeTorque / (std::max(wheelRadius, 0.05f) * std::max(body_->mass, 1.0f));
    s.reverseSpeed = reverseSpeed / kmhPerUnit;
    s.steerAngle = steerAngle;
    s.highSpeedSteerAngle = highSpeedSteerAngle;
    s.highSpeedAt = highSpeedSteerAngleAtSpeed / kmhPerUnit;
    s.wheelbase = wheelbase;
    s.maxLateralAcceleration = maxLateralAcceleration;
    return s;
}

// Casts along the world's down axis, not the car's, so tilt does not change the direction. Without
// a physics world the car counts as off the ground.
bool VehicleController::grounded() const {
    physics::PhysicsWorld* world = physics::PhysicsWorld::of(engine());
    if (!world) return false;
    return world
        ->raycast(centerOfMassPosition(), {0, -1, 0}, groundCheckDistance, ~0u, physics::TriggerQuery::Ignore, body_.get())
        .has_value();
}

// Moves steer_ by a limited amount per step and lands exactly on the wanted value. At a
// steeringSpeed of 6, centre to full lock takes about 1/6 second, and lock to lock about 1/3.
void VehicleController::steerTowards(float wanted) {
    const float most = steeringSpeed * engine::Engine::fixedStep;
    steer_ += std::clamp(wanted - steer_, -most, most);
}

void VehicleController::onPhysicsStep() {
    if (!body_ || body_->isKinematic) return;
    DriveInput input = readInput();
    steerTowards(input.steer);
    // The drive model gets the eased steering, not the raw input.
    input.steer = steer_;
    const DriveMotion now{body_->velocity(), body_->angularVelocity()};
    // Off the ground the velocities are left alone, though the steering keeps following the input.
    if (grounded()) {
        const DriveMotion next =
            ArcadeDrive::onGround(now, transform().forward(), input, settings(), engineRunning, engine::Engine::fixedStep);
        body_->setVelocity(next.velocity);
        body_->setAngularVelocity(next.angularVelocity);
    }
    // Needs forward motion above 0.5 units per second, so braking at a standstill or while rolling
    // backwards does not count.
    braking_ = input.brake > 0.1f && engine::dot(body_->velocity(), transform().forward()) > 0.5f;
    // Total length, sideways and vertical motion included, so it is never negative: 10 units per
    // second reads 36 km/h.
    speed = body_->velocity().length() * kmhPerUnit;
}

void VehicleController::onFrame() {
    workLights();
    workEngineSound();
}

void VehicleController::workLights() {
    const bool beams = lowBeamHeadlightsOn || highBeamHeadlightsOn;
    // High beam wins when both switches are on.
    const float head = highBeamHeadlightsOn ? highBeamIntensity : lowBeamHeadlightsOn ? lowBeamIntensity : 0;
    for (const engine::Ref<engine::Light>& light : headLights) {
        if (light) light->intensity = head;
    }
    // Full when braking, a dim 0.3 as tail lights while a beam is on, otherwise dark.
    const float brake = braking_ ? 1.0f : beams ? 0.3f : 0.0f;
    for (const engine::Ref<engine::Light>& light : brakeLights) {
        if (light) light->intensity = brake;
    }
}

void VehicleController::workEngineSound() {
    if (!engineSource_) return;
    // Playback is compared with the switch every frame, so flipping engineRunning is enough to
    // start or stop the sound.
    if (engineRunning && !engineSource_->isPlaying()) engineSource_->play();
    if (!engineRunning && engineSource_->isPlaying()) engineSource_->stop();
    const float share = std::clamp(speed / std::max(maxSpeed, 1.0f), 0.0f, 1.0f);
    // Halfway to maxSpeed, 110 of 220 km/h, pitch 0.8 to 2 gives 1.4; above maxSpeed it stays at
    // topPitch.
    engineSource_->pitch = idlePitch + (topPitch - idlePitch) * share;
}

}  // namespace vehicle
