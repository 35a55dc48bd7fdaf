/*
 * Moves a road car for the component that holds it. After create has built the body settings,
 * sensing volume, sound and layers, frameStep runs the lamps, wheels and timers, and physicsStep
 * does the driving. There maximumSpeed and distance give desiredSpeed, which sets the body's
 * velocity and also the wheel spin. A lane change is only a request in changingLines:
 * steerTowardsLane turns it into a heading in steeringAngle, and the next physics step turns the
 * car towards that. u_speed and _maximumSpeed keep the base speeds that sensingEnded and reAligned
 * go back to.
 */
#include "game/driving/CarDriver.hpp"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/Engine.hpp"
#include "engine/Layers.hpp"
#include "engine/PortableMath.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/Light.hpp"
#include "game/core/KZ_GamePlayHandler.hpp"
#include "game/driving/RoadLanes.hpp"
#include "game/player/CarCamera.hpp"
#include "game/settings/KZ_VelostraProperties.hpp"
#include "game/shared/FailSoft.hpp"
#include "game/shared/SelectedPlayerCar.hpp"
#include "game/signals/CoreSignals.hpp"
#include "physics/BoxCollider.hpp"
#include "physics/RigidBody.hpp"

namespace game {

namespace {

using engine::Quat;
using engine::Vec3;

float clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }

/// Linear interpolation of rotations along the shorter arc, renormalised.
Quat nlerp(Quat a, Quat b, float t) {
    t = clamp01(t);
    // A quaternion and its negative are the same rotation; a negative dot product means b lies on
    // the far side, and blending towards it would take the long way round.
    if (a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .normalized();
}

/// Turns the direction by its share of the angle and blends the length linearly.
Vec3 slerpVector(Vec3 from, Vec3 to, float t) {
    t = clamp01(t);
    const float fromLength = from.length(), toLength = to.length();
    // A vector of almost no length has no direction to turn from or to, as when a standing car
    // sets off, so the two are blended linearly.
    if (fromLength < 1e-6f || toLength < 1e-6f) return engine::lerp(from, to, t);
    const Vec3 a = from / fromLength, b = to / toLength;
    // Rounding can push the dot product of two unit vectors just past 1, where acos has no result.
    const float cosine = std::clamp(dot(a, b), -1.0f, 1.0f);
    const float angle = engine::portable::acos(cosine);
    const float length = fromLength + (toLength - fromLength) * t;
    // Nearly parallel directions would divide by a sine close to zero below, so only the length is
    // blended.
    if (angle < 1e-4f) return a * length;
    Vec3 direction;
    if (std::sin(angle) < 1e-4f) {
        // Opposite directions: turn about any axis at right angles to them, the vertical when it is one.
        Vec3 axis = cross(a, Vec3::up());
        // A vertical direction gives a zero cross product with up, hence the second try with
        // right.
        if (axis.lengthSquared() < 1e-8f) axis = cross(a, Vec3::right());
        direction = Quat::angleAxis(angle * t * 57.2957795f, axis.normalized()) * a;
    } else {
        const float s = std::sin(angle);
        // The weights keep the result at unit length: halfway through a right angle both are sin
        // 45 / sin 90, about 0.707. A linear blend would cut the corner and slow a turning car.
        direction = a * (std::sin((1 - t) * angle) / s) + b * (std::sin(t * angle) / s);
    }
    return direction * length;
}

// Visits the object's own lights first, then those of its children at every depth. The type test
// is what makes the cast valid.
void forEachLight(engine::Object& object, void (*fn)(engine::Light&)) {
    for (const auto& component : object.components()) {
        if (component->type().isA(engine::Light::Type)) fn(static_cast<engine::Light&>(*component));
    }
    for (const auto& child : object.children()) forEachLight(*child, fn);
}

void setLayerBelow(engine::Object& object, int layer) {
    object.setLayer(layer);
    for (const auto& child : object.children()) setLayerBelow(*child, layer);
}

// Returns 0 when the scene has no properties object; putOnLayers then leaves the car's layers
// alone and senses rejects every collider.
int trafficMask(engine::Engine& engine) {
    const KZ_VelostraProperties* properties = KZ_VelostraProperties::Instance(engine);
    return properties ? properties->trafficCarsLayer : 0;
}

/// A turn of `degrees` about the x axis, as Quat::fromEuler({degrees, 0, 0}) gives it, with one sine.
Quat pitch(float degrees) {
    // A quaternion holds half the turn, so 90 degrees gives x and w of about 0.707 each.
    const float half = degrees * 0.5f * 0.0174532925f;
    return {std::sin(half), 0, 0, std::cos(half)};
}

/// Whether two rotations are the same within a hair (about a twentieth of a degree).
bool sameTurn(Quat a, Quat b) {
    // The absolute value lets a quaternion and its negative count as equal, since both describe
    // the same turn.
    return std::abs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w) > 1.0f - 1e-7f;
}

// Closes a share of the gap that grows with frame time: 20% in a frame of 0.02 seconds, all of it
// from 0.1 seconds up. The clamp keeps a long frame from overshooting.
float approach(float from, float to, float frameTime) { return from + (to - from) * clamp01(10.0f * frameTime); }

}  // namespace

// The private members are not listed: the profile comes from the constructor, and the mask, ram
// trigger and scene references are filled in by create and findScene.
void CarDriver::describeFields(engine::FieldVisitor& v) {
    v("bodyCollider", bodyCollider);
    v("wheelModels", wheelModels);
    v("headLights", headLights);
    v("brakeLights", brakeLights);
    v("signalLights", signalLights);
    v("engineSound", engineSound);
    v("maximumSpeed", maximumSpeed, engine::Quantity::speed);
    v("u_speed", u_speed, engine::Quantity::speed);
    v("mainManu", mainManu);
    v("rigid", rigid);
    v("colliderchild", colliderchild);
    v("triggerCollider", triggerCollider);
    v("changingLines", changingLines);
    v("currentLine", currentLine);
    v("_maximumSpeed", _maximumSpeed, engine::Quantity::speed);
    v("desiredSpeed", desiredSpeed, engine::Quantity::speed);
    v("distance", distance, engine::Quantity::size);
    v("steeringAngle", steeringAngle);
    v("wheelRotation", wheelRotation);
    v("headlightsOn", headlightsOn);
    v("brakingOn", brakingOn);
    v("signalsOn", signalsOn);
    v("signalTimer", signalTimer);
    v("spawnProtection", spawnProtection);
    v("engineSoundSource", engineSoundSource);
    v("vehtrans", vehtrans);
}

// The order matters. The scene has to be looked up before the headlights ask for the time of day,
// and the body collider has to be found before the sensing volume adds another BoxCollider among
// the children.
void CarDriver::create(engine::Component& car, engine::Component* ramTrigger) {
    engine::Object& root = car.object();
    if (engine::Object* body = root.find("PaintableBody")) colliderchild = body->getComponent<physics::BoxCollider>();
    findScene(car);
    rigid = root.getComponent<physics::RigidBody>();
    if (rigid) {
        rigid->drag = 1;
        rigid->angularDrag = 4;
        rigid->maxAngularVelocity = 2.5f;
    }
    // Many cars on screen: their lamps only glow and light nothing.
    forEachLight(root, [](engine::Light& light) {
        light.perVertex = true;
        light.cullingMask = 0;
    });
    distance = heldDistance;
    if (!bodyCollider) bodyCollider = root.getComponentInChildren<physics::BoxCollider>(true);
    if (bodyCollider) buildSensingVolume(car);
    headlightsOn = handler_ && (handler_->dayOrNight == DayOrNight::Night || handler_->dayOrNight == DayOrNight::Rainy);
    buildEngineSound(car);
    if (rigid) {
        // The car can slide over the road plane and turn about the vertical, but cannot rise,
        // sink, tip or roll.
        rigid->constraints = physics::RigidBody::freezePositionY | physics::RigidBody::freezeRotationX |
                             physics::RigidBody::freezeRotationZ;
    }
    trafficMask_ = trafficMask(car.engine());
    putOnLayers(root);
    ramTrigger_ = ramTrigger;
}

// Looks up only what is still empty, so it can be called again and costs little once both are
// found.
void CarDriver::findScene(engine::Component& car) {
    if (!handler_) handler_ = KZ_GamePlayHandler::Instance(car.engine());
    if (!lanes_) lanes_ = RoadLanes::Instance(car.engine());
}

void CarDriver::buildSensingVolume(engine::Component& car) {
    const engine::Transform& body = bodyCollider->transform();
    engine::Object& volume = car.engine().createObject("TriggerVolume");
    volume.transform().setPosition(bodyCollider->worldBounds().center);
    volume.transform().setRotation(body.rotation());
    volume.setParent(&car.object(), true);
    volume.transform().setLocalScale(body.localScale());
    auto& box = volume.addComponent<physics::BoxCollider>();
    const Vec3 size = bodyCollider->size, centre = bodyCollider->center;
    const float length = 4.0f * size.z;
    box.size = {profile_.sensingWidth * size.x, size.y, length};
    // The box starts level with the rear of the body and reaches forward. With a body 4 long and
    // centred on 0, length is 16 and the centre lies at 8 - 2 = 6, so it spans -2 to 14: the body
    // itself and three lengths ahead.
    box.center = {centre.x, 0.0f, centre.z + length * 0.5f - size.z * 0.5f};
    box.trigger = true;
    triggerCollider = box;
}

void CarDriver::buildEngineSound(engine::Component& car) {
    float cameraHeight = 0, cameraDistance = 0;
    if (engine::Camera* camera = engine::Camera::main(car.engine())) {
        if (const CarCamera* chase = camera->object().getComponent<CarCamera>()) {
            cameraHeight = chase->height;
            cameraDistance = chase->distance;
        }
    }
    engine::Object& holder = car.engine().createObject("Engine Sound", &car.object());
    auto& source = holder.addComponent<engine::AudioSource>();
    source.loop = true;
    source.spatial = true;
    source.nearDistance = 2;
    source.farDistance = 5;
    source.volume = 1;
    source.clip = engineSound;
    source.play();
    // Puts the source at the chase camera's height and distance behind this car, so it is loudest
    // when the camera trails the car as it trails the player's. Without such a camera both offsets
    // are 0.
    holder.transform().setLocalPosition({holder.transform().localPosition().x, cameraHeight, -cameraDistance});
    source.pitch = 1.5f;
    engineSoundSource = source;
}

void CarDriver::putOnLayers(engine::Object& root) const {
    // The trailing zero count turns a mask into a layer number: 512 becomes 9. The mask should
    // hold a single bit, because senses and sensingEnded compare it whole with the mask of one
    // layer.
    if (trafficMask_ > 0) setLayerBelow(root, std::countr_zero(static_cast<unsigned>(trafficMask_)));
    // Has to come after the line above, which has just put the sensing volume, a child of the car,
    // on the traffic layer too.
    if (triggerCollider) triggerCollider->object().setLayer(engine::Layers::byName("TrafficCarVolume"));
}

void CarDriver::setCruiseSpeed(engine::Component& car, bool followPlayerCar) {
    if (followPlayerCar) {
        const int selected = car.engine().preferences().getInt(SelectedPlayerCar::preferenceKey);
        // A stored selection outside the table leaves the speeds as they were set on the car.
        if (selected >= 0 && selected < static_cast<int>(profile_.cruiseSpeedByPlayerCar.size())) {
            maximumSpeed = u_speed = profile_.cruiseSpeedByPlayerCar[static_cast<std::size_t>(selected)];
        }
    }
    // Comes after the player car's choice, so a showcase copy gets its own speed in either case.
    if (mainManu) maximumSpeed = u_speed = profile_.mainMenuSpeed;
    // Remembers the base from which reAligned draws a new top speed.
    _maximumSpeed = maximumSpeed;
}

void CarDriver::switchLightsToPerVertex() {
    for (auto* lights : {&headLights, &brakeLights, &signalLights}) {
        for (const engine::Ref<engine::Light>& light : *lights) {
            if (light) light->perVertex = true;
        }
    }
}

// Reads the shared flags that scoreManager raises in GameWinn and GameOver.
bool CarDriver::matchOver() { return signals::scoreManager::isgameover || signals::scoreManager::isGamewin; }

bool CarDriver::offRoadSideways(engine::Component& car) {
    vehtrans = car.transform().position().x;
    // A car at exactly 6 or -6 still counts as on the road.
    return vehtrans > roadHalfWidth || vehtrans < -roadHalfWidth;
}

void CarDriver::armRamTrigger(bool armed) {
    if (ramTrigger_) ramTrigger_->setEnabled(armed);
}

void CarDriver::setBodyPassable(bool passable) {
    if (colliderchild) colliderchild->setTrigger(passable);
}

void CarDriver::frameStep(float frameTime) {
    // Counts up from the last reAligned; collided ignores hits until it reaches
    // spawnProtectionTime.
    spawnProtection += frameTime;
    signalTimer += frameTime;
    blinkSignals();
    fadeLamps(frameTime);
    spinWheels(frameTime);
}

void CarDriver::blinkSignals() {
    for (const engine::Ref<engine::Light>& lamp : signalLights) {
        if (!lamp) continue;
        if (signalsOn == SignalsOn::Off) {
            lamp->intensity = 0;
            continue;
        }
        const float side = lamp->transform().localPosition().x;
        // The lamp's local x tells its side: below 0 is left, above 0 is right. A lamp at exactly
        // 0 blinks only with All.
        const bool blinks = signalsOn == SignalsOn::All || (signalsOn == SignalsOn::Left && side < 0) ||
                            (signalsOn == SignalsOn::Right && side > 0);
        if (blinks) lamp->intensity = signalTimer < 0.5f ? 1.0f : 0.0f;
        if (signalTimer >= 1.0f) signalTimer = 0;
    }
}

void CarDriver::fadeLamps(float frameTime) {
    for (const engine::Ref<engine::Light>& lamp : headLights) {
        if (lamp) lamp->intensity = approach(lamp->intensity, headlightsOn ? 0.5f : 0.0f, frameTime);
    }
    // Braking outshines the dim tail light that goes with the headlights; with neither the lamps
    // fade out.
    const float brakeGlow = brakingOn ? 1.0f : headlightsOn ? 0.3f : 0.0f;
    for (const engine::Ref<engine::Light>& lamp : brakeLights) {
        if (lamp) lamp->intensity = approach(lamp->intensity, brakeGlow, frameTime);
    }
}

void CarDriver::spinWheels(float frameTime) {
    for (const engine::Ref<engine::Object>& wheel : wheelModels) {
        wheelRotation += desiredSpeed * 20.0f * frameTime;
        if (wheel) wheel->transform().setLocalRotation(pitch(wheelRotation));
    }
}

void CarDriver::physicsStep(engine::Component& car, float stepTime) {
    // The factor runs from 0 at a distance of 10 to 1 at 60. At the held distance of 50 it is 0.8,
    // so a maximumSpeed of 10 aims for 8. The inner max keeps the upper bound from falling below
    // the lower one, which std::clamp does not allow.
    desiredSpeed = std::clamp(maximumSpeed * clamp01((distance - 10.0f) / 50.0f), 0.0f, std::max(maximumSpeed, 0.0f));
    if (profile_.brakesWhenClose) brakingOn = distance < heldDistance;
    // In this mode the driver neither turns the car nor changes its lane; it only pushes it along
    // its present forward direction.
    const bool twoWay = handler_ && handler_->mode == Mode::TwoWay;
    engine::Transform& placement = car.transform();
    // Once on its heading the body is left alone rather than put back in place every step.
    if (!twoWay && !(placement.rotation() == steeringAngle)) {
        const Quat next = nlerp(placement.rotation(), steeringAngle, 3.0f * stepTime);
        // Each step covers just a share of the remaining turn and would never quite arrive, so the
        // last hair is snapped. That makes the exact comparison above true and ends the turning.
        placement.setRotation(sameTurn(next, steeringAngle) ? steeringAngle : next);
    }
    if (rigid) {
        // The speeds are the ones to drive at: the body's drag takes its share in the coming step,
        // so it is made good here (left alone it would hold the car at 3/4 of its aim).
        const float kept = std::max(1.0f - rigid->drag * stepTime, 0.5f);
        // With a drag of 1 and a step of 0.02 kept is 0.98, so the velocity is set about 2%
        // higher. The lower limit of 0.5 means it is never more than doubled.
        rigid->setVelocity(slerpVector(rigid->velocity(), placement.forward() * desiredSpeed, 3.0f * stepTime) / kept);
        rigid->setAngularVelocity(engine::lerp(rigid->angularVelocity(), Vec3::zero(), clamp01(10.0f * stepTime)));
    }
    // Runs last, so a heading chosen here takes effect in the next step.
    if (!twoWay) steerTowardsLane(car);
}

void CarDriver::steerTowardsLane(engine::Component& car) {
    if (changingLines == ChangingLines::Straight) {
        steeringAngle = Quat::identity();
        return;
    }
    const RoadLanes* road = lanes_.get();
    const int lanes = road ? static_cast<int>(road->lines.size()) : 0;
    const bool left = changingLines == ChangingLines::Left;
    // Lane numbers grow to the right, so a change to the left goes to the next lower index.
    const int target = currentLine + (left ? -1 : 1);
    // No lane on that side (or a lane index the markers do not have): the change is dropped.
    if (target < 0 || target >= lanes || !road->lines[static_cast<std::size_t>(target)]) {
        changingLines = ChangingLines::Straight;
        return;
    }
    const float laneX = road->lines[static_cast<std::size_t>(target)]->transform().position().x;
    const float x = car.transform().position().x;
    // The change ends within 0.5 of the lane's x or past it. Going right to a lane at 3, the car
    // steers while x is below 2.5 and settles from there on.
    if (left ? x > laneX + 0.5f : x < laneX - 0.5f) {
        steeringAngle = Quat::fromEuler({0, left ? -profile_.laneChangeYaw : profile_.laneChangeYaw, 0});
        signalsOn = left ? SignalsOn::Left : SignalsOn::Right;
    } else {
        signalsOn = SignalsOn::Off;
        currentLine = target;
        changingLines = ChangingLines::Straight;
        settleInLane(car);
    }
}

void CarDriver::settleInLane(engine::Component& car) {
    // Left to relax, the swerve's heading and sideways speed would carry the car on past the lane
    // (and off the road from an edge lane), so both end with the change.
    steeringAngle = Quat::identity();
    car.transform().setRotation(steeringAngle);
    if (!sceneHas(car, rigid, "a RigidBody")) return;
    const Vec3 velocity = rigid->velocity();
    // The identity heading faces along z, so x is the sideways part to drop, while forward speed
    // carries on.
    rigid->setVelocity({0, velocity.y, velocity.z});
    rigid->setAngularVelocity(Vec3::zero());
}

bool CarDriver::senses(const engine::Collider& other) const {
    // Triggers are refused so that another car's sensing volume is not taken for its body.
    return !other.isTrigger() && trafficMask_ != 0 && engine::Layers::mask(other.object().layer()) == trafficMask_;
}

void CarDriver::startRandomLaneChange(engine::Component& car) {
    // A change under way is left to finish; turning it round midway would aim from a currentLine
    // the car has already left. Whether a lane exists on the chosen side is settled later, in
    // steerTowardsLane.
    if (changingLines != ChangingLines::Straight) return;
    changingLines = car.engine().random().range(0, 1) == 0 ? ChangingLines::Left : ChangingLines::Right;
}

void CarDriver::sensingEnded(const engine::Collider& other) {
    // Returns to u_speed, which also replaces a faster top speed drawn in reAligned.
    if (trafficMask_ != 0 && engine::Layers::mask(other.object().layer()) == trafficMask_) maximumSpeed = u_speed;
}

bool CarDriver::collided() {
    // Hits this early are ignored, so a car placed touching something does not count as crashed.
    if (spawnProtection < spawnProtectionTime) return false;
    signalsOn = SignalsOn::All;
    return true;
}

// Gives a car a fresh start after it is placed anew: protection begins again, and old motion,
// hazard lights and any lane change are dropped.
void CarDriver::reAligned(engine::Component& car) {
    spawnProtection = 0;
    if (rigid) {
        rigid->setVelocity(Vec3::zero());
        rigid->setAngularVelocity(Vec3::zero());
    }
    signalsOn = SignalsOn::Off;
    changingLines = ChangingLines::Straight;
    // Drawn from the stored base and not from the current value, so repeated calls do not build
    // up: a base of 10 gives between 10 and 15 every time.
    maximumSpeed = car.engine().random().range(_maximumSpeed, 1.5f * _maximumSpeed);
    distance = heldDistance;
}

}  // namespace game
