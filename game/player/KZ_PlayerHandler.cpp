/*
 * Scores the player's driving while a match runs and gives feedback on close passes. The frame
 * step reads the car's speed, updates the statistics, runs the bomb in its mode and ends a combo
 * that has gone stale. The physics step casts rays to both sides to detect passes and one ahead to
 * warn traffic. Both share the combo fields: a pass raises the combo and restarts its clock, while
 * the frame step or a collision resets it. onCreated must find a dashboard first, or the component
 * switches itself off.
 */
#include "game/player/KZ_PlayerHandler.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/Collider.hpp"
#include "engine/Engine.hpp"
#include "engine/Layers.hpp"
#include "engine/Resources.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/scene/Animator.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/KZ_GamePlayHandler.hpp"
#include "game/shared/ContactTag.hpp"
#include "game/player/KZ_Viewport.hpp"
#include "game/settings/KZ_VelostraProperties.hpp"
#include "game/shared/FailSoft.hpp"
#include "game/signals/CoreSignals.hpp"
#include "physics/BoxCollider.hpp"
#include "physics/PhysicsWorld.hpp"
#include "physics/RigidBody.hpp"
#include "vehicle/SoundSourceFactory.hpp"
#include "vehicle/VehicleController.hpp"
#include "vehicle/VehicleDashboard.hpp"

namespace game {

const engine::ComponentType KZ_PlayerHandler::Type = engine::ComponentType::of<KZ_PlayerHandler>(
    "KZ_PlayerHandler", {engine::Method("OnGameOver", &KZ_PlayerHandler::OnGameOver)});

namespace {

constexpr int targetFrameRate = 60;
constexpr float metresPerKilometre = 1000.0f;
constexpr float scorePerKmh = 0.05f;
constexpr float bombCollisionShare = 0.5f;

/// "+ " and the value rounded to a whole number, written into the text's own buffer.
void showValue(std::string& text, float value) {
    char digits[16];
    // to_chars writes no terminating null, so the digits are appended by their end pointer. The
    // only caller passes 100 to 2000, at most four digits.
    const auto end = std::to_chars(digits, digits + sizeof digits, std::lround(value)).ptr;
    text.assign("+ ");
    text.append(digits, end);
}

}  // namespace

// The private members are left out: onCreated finds them again for each new component.
void KZ_PlayerHandler::describeFields(engine::FieldVisitor& v) {
    v("carController", carController);
    v("speed", speed, engine::Quantity::speed);
    v("distance", distance);
    v("previousPosition", previousPosition, engine::Quantity::position);
    v("score", score);
    v("highSpeedCurrent", highSpeedCurrent);
    v("highSpeedTotal", highSpeedTotal);
    v("opposideDirectionCurrent", opposideDirectionCurrent);
    v("opposideDirectionTotal", opposideDirectionTotal);
    v("timeLeft", timeLeft);
    v("combo", combo);
    v("maxCombo", maxCombo);
    v("nearMisses", nearMisses);
    v("comboTime", comboTime);
    v("currentTrafficCarNameLeft", currentTrafficCarNameLeft);
    v("currentTrafficCarNameRight", currentTrafficCarNameRight);
    v("nearMissText", nearMissText);
    v("bombTriggered", bombTriggered);
    v("bombHealth", bombHealth);
    v("bombExploded", bombExploded);
    v("gameOver", gameOver);
}

float KZ_PlayerHandler::nearMissValue(int combo) {
    // Up to combo 1 the lower clamp holds the value at 100; after that it grows by about 67 a
    // step, so combo 3 gives 200.
    return std::clamp(static_cast<float>(combo) / 1.5f, 1.0f, 20.0f) * 100.0f;
}

// A scene without a gameplay handler counts as not started, which keeps the frame and physics
// steps idle.
bool KZ_PlayerHandler::gameStarted() const {
    const KZ_GamePlayHandler* handler = KZ_GamePlayHandler::Instance(engine());
    return handler && handler->gameStarted;
}

bool KZ_PlayerHandler::isBombMode() const {
    const KZ_GamePlayHandler* handler = KZ_GamePlayHandler::Instance(engine());
    return handler && handler->mode == Mode::Bomb;
}

float KZ_PlayerHandler::minimumSpeedForGainScore() const {
    // Without settings the threshold is 0, so any speed earns score.
    return settings_ ? static_cast<float>(settings_->_minimumSpeedForGainScore) : 0.0f;
}

float KZ_PlayerHandler::minimumSpeedForHighSpeed() const {
    return settings_ ? static_cast<float>(settings_->_minimumSpeedForHighSpeed) : 0.0f;
}

void KZ_PlayerHandler::onCreated() {
    engine().setTargetFrameRate(targetFrameRate);
    auto* dashboard = engine().findComponent<vehicle::VehicleDashboard>(true);
    if (!dashboard) {
        setEnabled(false);
        return;
    }
    settings_ = KZ_VelostraProperties::Instance(engine());
    roadLayer_ = engine::Layers::byName("Road");
    // The controller may sit on this object or on any object above it; the nearest one wins, and
    // one already set is kept.
    for (engine::Object* part = &object(); part && !carController; part = part->parent())
        carController = part->getComponent<vehicle::VehicleController>();
    makePopUp(dashboard->object());
    // Room for any car's name, so that noting the car beside costs no allocation in the physics step.
    currentTrafficCarNameLeft.reserve(64);
    currentTrafficCarNameRight.reserve(64);
    if (settings_ && !settings_->nearMissAudioClip.empty()) {
        vehicle::SoundSettings sound;
        sound.clip = settings_->nearMissAudioClip;
        nearMissSound_ = vehicle::SoundSourceFactory::create(object(), settings_->nearMissAudioClip, sound);
    }
}

void KZ_PlayerHandler::makePopUp(engine::Object& dashboard) {
    engine::Object* original = engine().resources().findTemplate(popUpResource);
    if (!original) return;
    engine::Object& popUp = engine().instantiate(*original, &dashboard);
    popUp.transform().setLocalPosition({});
    // Position and rotation are cleared so that the pop-up does not keep the template's offset
    // under its new parent.
    popUp.transform().setLocalRotation({});
    popUp.setActive(false);
    nearMissText = popUp;
    // If several direct children carry a text, the last one becomes the label.
    for (const auto& child : popUp.children()) {
        if (child->getComponent<engine::Text>()) popUpText_ = *child;
    }
}

void KZ_PlayerHandler::OnGameOver(float) {}

void KZ_PlayerHandler::onFrame() {
    // Tested every frame, even before the match starts, so that vsync switched on later is off
    // again one frame after.
    if (engine().vsyncCount() != 0) engine().setVsyncCount(0);
    if (gameOver || !gameStarted()) return;
    const vehicle::VehicleController* car = carController.get();
    if (!sceneHas(*this, car, "carController")) return;
    const float frameTime = engine().deltaTime();
    speed = car->speedKmh();
    keepStatistics(frameTime);
    // nearMiss sets this clock back to 0, so a combo lives as long as passes come less than two
    // seconds apart.
    comboTime += frameTime;
    if (isBombMode()) runBomb(frameTime);
    // The pop-up has no animation of its own to fade it: it goes when the row of near misses ends.
    if (comboTime >= comboSeconds) {
        combo = 0;
        if (engine::Object* popUp = nearMissText.get()) popUp->setActive(false);
    }
}

void KZ_PlayerHandler::keepStatistics(float frameTime) {
    const engine::Vec3 position = transform().position();
    // Adds the straight line between two frames, so the total follows the path driven, not the
    // distance from the start.
    distance += (position - previousPosition).length() / metresPerKilometre;
    previousPosition = position;
    // Proportional to both speed and time: one second at 100 km/h earns 5 points.
    if (speed >= minimumSpeedForGainScore()) score += speed * frameTime * scorePerKmh;
    if (speed >= minimumSpeedForHighSpeed()) {
        highSpeedCurrent += frameTime;
        highSpeedTotal += frameTime;
    } else {
        highSpeedCurrent = 0;
    }
    const KZ_GamePlayHandler* handler = KZ_GamePlayHandler::Instance(engine());
    const bool twoWay = handler && handler->mode == Mode::TwoWay;
    // Wrong-side driving counts only in two-way mode, at x of 0 or less, and from half the
    // high-speed threshold. The current run drops to 0 once any of these fails, while the total
    // stays.
    if (speed >= minimumSpeedForHighSpeed() * 0.5f && position.x <= 0 && twoWay) {
        opposideDirectionCurrent += frameTime;
        opposideDirectionTotal += frameTime;
    } else {
        opposideDirectionCurrent = 0;
    }
    if (handler && handler->mode == Mode::TimeAttack) timeLeft = std::max(0.0f, timeLeft - frameTime);
}

// The explosion is made once: the charge stays empty, and a new explosion every frame would pile up.
void KZ_PlayerHandler::runBomb(float frameTime) {
    if (speed > bombArmedAbove) {
        // The first frame above 80 km/h only arms the bomb; later ones recharge it by 5 a second.
        // At 80 or below an armed bomb loses 10 a second, so a full charge lasts ten seconds.
        if (!bombTriggered) bombTriggered = true;
        else bombHealth += frameTime * bombCharge;
    } else if (bombTriggered) {
        bombHealth -= frameTime * bombDrain;
    }
    bombHealth = std::clamp(bombHealth, 0.0f, 100.0f);
    if (bombHealth > 0) return;
    if (!bombExploded && settings_ && settings_->explosionEffect) {
        engine().instantiate(*settings_->explosionEffect, transform().position(), transform().rotation());
        // Set only once an effect was really created; without one in the settings, the flag stays
        // false.
        bombExploded = true;
    }
    // Reached on every frame with an empty charge; a kinematic body no longer responds to forces,
    // so the car stops being driven by physics.
    if (physics::RigidBody* body = object().getComponent<physics::RigidBody>()) body->isKinematic = true;
}

void KZ_PlayerHandler::onPhysicsStep() {
    if (gameOver || !gameStarted() || !carController) return;
    watchSide(true, currentTrafficCarNameLeft);
    watchSide(false, currentTrafficCarNameRight);
    flashCarAhead();
}

// A pass counts when it ends: while the ray hits a car its name is stored, and the first step
// without a hit turns the stored name into a near miss. If a second car replaces the first with no
// gap between them, only the name changes and both count as one pass.
void KZ_PlayerHandler::watchSide(bool left, std::string& carBeside) {
    physics::PhysicsWorld* world = physics::PhysicsWorld::of(engine());
    if (!world || !settings_) return;
    const engine::Vec3 right = transform().right();
    const auto hit = world->raycast(carController->centerOfMassPosition(), left ? -right : right, sideRay,
                                    static_cast<std::uint32_t>(settings_->trafficCarsLayer));
    if (hit && !hit->isTrigger && hit->collider) {
        carBeside = contactOwner(*hit->collider).name();
        return;
    }
    // A car that falls away at or below the scoring speed is forgotten without reward.
    if (!carBeside.empty() && speed > minimumSpeedForGainScore()) nearMiss(left);
    carBeside.clear();
}

// Sends the message on every physics step while the beams are on and a car is within 40 units, so
// the receiver must cope with repeats.
void KZ_PlayerHandler::flashCarAhead() {
    physics::PhysicsWorld* world = physics::PhysicsWorld::of(engine());
    if (!world || !settings_ || !carController->highBeamHeadlightsOn) return;
    const auto hit = world->raycast(carController->centerOfMassPosition(), transform().forward(), aheadRay,
                                    static_cast<std::uint32_t>(settings_->trafficCarsLayer));
    if (hit && !hit->isTrigger && hit->collider) contactOwner(*hit->collider).sendMessage("ChangeLines");
}

void KZ_PlayerHandler::nearMiss(bool left) {
    // Raised before the value is worked out, so the first pass is already worth 100.
    ++combo;
    ++nearMisses;
    comboTime = 0;
    maxCombo = std::max(maxCombo, combo);
    if (engine::AudioSource* sound = nearMissSound_.get()) sound->play();
    const float value = nearMissValue(combo);
    showPopUp(left, value);
    score += value;
    if (left) {
        signals::coinSystem::calculateNearMiss = true;
        signals::coinSystem::currentNearMissValue = static_cast<int>(value);
    }
}

void KZ_PlayerHandler::showPopUp(bool left, float value) {
    engine::Object* popUp = nearMissText.get();
    if (!popUp) return;
    popUp->setActive(true);
    if (auto* viewport = popUp->getComponent<KZ_Viewport>()) viewport->leftSide = left;
    // Restarted so that a pass made while the pop-up is still visible plays the animation from its
    // beginning.
    if (auto* animator = popUp->getComponent<engine::Animator>()) animator->restart();
    if (engine::Object* label = popUpText_.get()) {
        if (auto* text = label->getComponent<engine::Text>()) showValue(text->text, value);
    }
}

// Driving from one road piece onto the next meets a new collider every few seconds; that is no crash,
// and would end every row of near misses.
void KZ_PlayerHandler::onCollisionEnter(const engine::Collision& collision) {
    if (!collision.collider || collision.collider->object().layer() == roadLayer_) return;
    // Breaks the combo in every game mode; only the bomb damage below depends on the mode.
    combo = 0;
    if (!settings_ || !isBombMode()) return;
    const float impact = collision.relativeVelocity.length();
    if (impact < static_cast<float>(settings_->_minimumCollisionForGameOver)) return;
    const engine::Object& hit = contactOwner(*collision.collider);
    // The setting is a bit mask, the object's layer an index: layer 8 gives 256. The comparison
    // needs the mask to hold exactly that one layer.
    if ((1 << hit.layer()) != settings_->trafficCarsLayer) return;
    // An impact of 60 costs 30 charge. The result may fall below 0 until runBomb clamps it on the
    // next frame.
    bombHealth -= impact * bombCollisionShare;
}

}  // namespace game
