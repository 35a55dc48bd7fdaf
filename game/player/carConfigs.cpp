/*
 * Keeps the player car's health, ammunition and timed effects in step with flags that other parts
 * of the game raise. onCreated and onStart look up the bars, effects and dialogues; onFrame then
 * reads the flags, updates bars and effects, and lowers the flags it has used up. Delayed calls
 * undo what was shown for a limited time. Collisions only set a flag and change tags, and the
 * damage itself is taken in the next frame that allows it.
 */
#include "game/player/carConfigs.hpp"

#include "engine/Collider.hpp"
#include "engine/Engine.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "game/shared/Tags.hpp"
#include "game/shared/ContactTag.hpp"
#include "game/signals/CoreSignals.hpp"
#include "game/signals/EnemySignals.hpp"
#include "game/signals/PickupSignals.hpp"
#include "game/signals/TrafficSignals.hpp"
#include "game/signals/WeaponSignals.hpp"
#include "physics/RigidBody.hpp"
#include "vehicle/GasPedal.hpp"
#include "vehicle/VehicleController.hpp"

namespace game {

const engine::ComponentType carConfigs::Type = engine::ComponentType::of<carConfigs>(
    "carConfigs", {
                      engine::Method("hideAmmoWarning", &carConfigs::hideAmmoWarning),
                      engine::Method("deactivateTraffic_expSound", &carConfigs::deactivateTraffic_expSound),
                      engine::Method("resetconditon", &carConfigs::resetconditon),
                      engine::Method("HideShield_effect", &carConfigs::HideShield_effect),
                      engine::Method("hideNitrousEffect", &carConfigs::hideNitrousEffect),
                      engine::Method("restoreTage", &carConfigs::restoreTage),
                  });

namespace {

constexpr const char* healthBarPath = "gameplay items/side pannel/player health";
constexpr const char* ammoBarPath = "gameplay items/side pannel/player ammo";

// An empty reference is skipped, so a scene that lacks one of the optional effects still runs.
void setActive(const engine::Ref<engine::Object>& object, bool active) {
    if (engine::Object* target = object.get()) target->setActive(active);
}

// The length is an x scale, so health and ammunition are held directly as bar lengths, not as
// points.
void setBar(const engine::Ref<engine::Object>& bar, float length) {
    if (engine::Object* image = bar.get()) image->transform().setLocalScale({length, 1, 1});
}

}  // namespace

void carConfigs::describeFields(engine::FieldVisitor& v) {
    v("xScale", xScale);
    v("currentAmmo", currentAmmo);
    v("shieldTime", shieldTime);
    v("fireInterval", fireInterval);
    v("hitWithTraffic", hitWithTraffic);
    v("condition1", condition1);
    v("currentVelocity_cond", currentVelocity_cond);
    v("tempObject", tempObject);
    v("healthImage", healthImage);
    v("AmmoImage", AmmoImage);
    v("ammodialogue", ammodialogue);
    v("ammoWarning", ammoWarning);
    v("shieldEffect_onCar", shieldEffect_onCar);
    v("nitrousEffect", nitrousEffect);
    v("backgroundMusic", backgroundMusic);
    v("pickup_effect", pickup_effect);
    v("tuboTrigger_hitSound", tuboTrigger_hitSound);
    v("traffic_destroy_sound", traffic_destroy_sound);
    v("mkill_sound", mkill_sound);
    v("gasPaddle", gasPaddle);
    v("_rigidbdy", _rigidbdy);
}

void carConfigs::onCreated() {
    // Leaves before anything is looked up or published, so the throttle and the shared signals
    // stay untouched.
    if (isManu) {
        setEnabled(false);
        return;
    }
    ammoEnded = false;
    holdGas();
    currentAmmo = signals::bulletManager::ammoLeftValue;
    findBars();
    engine::Object* player = engine().findWithTag(tags::player);
    shieldEffect_onCar = player ? player->find("shield effect") : nullptr;
    if (!shieldEffect_onCar) engine().log().error("shieldEffect_onCarΪ��");
    nitrousEffect = object().find("nitrous effect");
    _rigidbdy = object().getComponent<physics::RigidBody>();
    // A new car starts from its own figures, not from the last match's car.
    signals::bulletManager::fireInterval = fireInterval;
    current_velocity = _rigidbdy ? _rigidbdy->velocity().z : 0.0f;
    retagged_.reserve(16);
}

// The car always accelerates. The control is also hidden and made inert, so that a touch where it
// used to be cannot let go of the throttle.
void carConfigs::holdGas() {
    gasPaddle = engine().findByName("Gas", true);
    engine::Object* gas = gasPaddle.get();
    if (!gas) return;
    // Pressed once and never released here; hiding the image and disabling the button are separate
    // steps because each part may be missing.
    if (auto* pedal = gas->getComponent<vehicle::GasPedal>()) pedal->press();
    if (auto* image = gas->getComponent<engine::Image>()) image->setEnabled(false);
    if (auto* button = gas->getComponent<engine::Button>()) button->interactable = false;
}

void carConfigs::findBars() {
    engine::Object* canvas = engine().findWithTag(tags::gameplayCanvas);
    healthImage = canvas ? canvas->find(healthBarPath) : nullptr;
    AmmoImage = canvas ? canvas->find(ammoBarPath) : nullptr;
}

void carConfigs::onStart() {
    engine::Object* music = engine().findByName("background music", true);
    backgroundMusic = music ? music->getComponent<engine::AudioSource>() : nullptr;
    signals::bulletManager::fireInterval = fireInterval;
    signals::radBar_shield::shield_barTime = shieldTime;
    engine::Object* canvas = engine().findWithTag(tags::gameplayCanvas);
    ammodialogue = canvas ? canvas->find("ammo upgrade dialogue") : nullptr;
    ammoWarning = canvas ? canvas->find("ammo ended warning") : nullptr;
}

void carConfigs::onFrame() {
    // The rest of this method still runs in the frame that switches the object off.
    if (signals::scoreManager::isGamewin) object().setActive(false);
    signals::bulletManager::fireInterval = fireInterval;
    // Once ammunition has run out the shared value is ignored, and currentAmmo stays low until
    // refillAmmo clears the flag.
    if (!ammoEnded) {
        currentAmmo = signals::bulletManager::ammoLeftValue;
        setBar(AmmoImage, currentAmmo);
    }
    // Damage comes before the refill, so when both fall into one frame the car ends it with full
    // health.
    takeTrafficDamage();
    takeBulletDamage();
    if (signals::healthUpgrade_Scropt::isHealthUpgraded) refillHealth();
    if (signals::shieldUpgrade_Script::useShield) showShield();
    if (signals::nitrousUpgrade_Script::nitrousHit) showNitrous();
    else if (nitrousShown_) hideNitrousEffect();
    if (signals::ammoUpgrade_Script::gotTheAmmo) refillAmmo();
    checkAmmoEnd();
    offerRefillWhileEmpty();
    if (const physics::RigidBody* body = _rigidbdy.get()) current_velocity = body->velocity().z;
    playSignalledEffects();
    giveMonsterKillBoost();
    destructionSound();
}

// Under the shield a hit waits, flag raised, and is applied on the first frame after it.
void carConfigs::takeTrafficDamage() {
    // The flag holds no count: several contacts before the next frame, or during one shield, cost
    // a single hit.
    if (!hitWithTraffic || signals::shieldUpgrade_Script::useShield) return;
    loseHealth(trafficHitDamage);
    if (xScale <= 0) engine().log().debug("player car health destroyed");
    hitWithTraffic = false;
}

void carConfigs::takeBulletDamage() {
    if (!signals::bullets2::isBullethit_player || signals::shieldUpgrade_Script::useShield) return;
    loseHealth(bulletHitDamage);
    signals::bullets2::isBullethit_player = false;
}

// xScale is both the remaining health and the length of its bar. At zero or less it raises the
// signal that the player's health has ended.
void carConfigs::loseHealth(float amount) {
    xScale -= amount;
    setBar(healthImage, xScale);
    if (xScale <= 0) signals::scoreManager::isPlayerHealthEnded = true;
}

void carConfigs::refillHealth() {
    xScale = fullHealth;
    setBar(healthImage, fullHealth);
    signals::healthUpgrade_Scropt::isHealthUpgraded = false;
}

// Called on every frame while the shield flag is up; HideShield_effect lowers the flag, hides the
// effect and brings the music back.
void carConfigs::showShield() {
    setActive(shieldEffect_onCar, true);
    setMusicOn(false);
    hideShieldCall_.after(*this, shieldTime);
}

// Shown while the boost lasts, and gone with it.
void carConfigs::showNitrous() {
    if (nitrousShown_) return;
    nitrousShown_ = true;
    setActive(nitrousEffect, true);
    setMusicOn(false);
}

void carConfigs::refillAmmo() {
    signals::ammoUpgrade_Script::gotTheAmmo = false;
    setActive(ammodialogue, false);
    signals::bulletManager::ammoLeftValue = fullAmmo;
    setBar(AmmoImage, fullAmmo);
    currentAmmo = fullAmmo;
    ammoEnded = false;
    // Lets checkAmmoEnd react again the next time ammunition runs out.
    condition1 = true;
}

// condition1 makes this a one-time reaction for each time ammunition runs out. A player with
// enough coins is offered a refill, one with too few gets a warning that disappears by itself.
void carConfigs::checkAmmoEnd() {
    if (currentAmmo >= ammoEndsBelow || !condition1) return;
    ammoEnded = true;
    if (signals::coinSystem::currentNo_ofCoins > refillOfferAbove) {
        setActive(ammodialogue, true);
    } else if (signals::coinSystem::currentNo_ofCoins < refillOfferAbove) {
        setActive(ammoWarning, true);
        hideAmmoWarningCall_.after(*this, warningSeconds);
    }
    condition1 = false;
}

// Repeated every frame, so coins earned after ammunition ran out still bring up the offer, and a
// dialogue closed without a refill opens again.
void carConfigs::offerRefillWhileEmpty() {
    if (signals::coinSystem::currentNo_ofCoins > refillOfferAbove && currentAmmo < ammoEndsBelow) setActive(ammodialogue, true);
}

// Each flag is lowered as soon as its effect is shown, so one signal switches the effect on once.
void carConfigs::playSignalledEffects() {
    if (isPickup_effect) {
        setActive(pickup_effect, true);
        isPickup_effect = false;
    }
    if (isTurboHit) {
        setActive(tuboTrigger_hitSound, true);
        isTurboHit = false;
    }
}

// Adds to the forward speed and sets the sideways and vertical speed to zero. The lock blocks a
// second boost until resetconditon opens it; the kill signal is not lowered here, so if it is
// still up by then, the boost comes again.
void carConfigs::giveMonsterKillBoost() {
    if (!signals::monstorKillUpgrade_Script::isMonstorkill || !currentVelocity_cond) return;
    if (physics::RigidBody* body = vehicle::VehicleController::lastCreatedBody.get())
        body->setVelocity({0, 0, body->velocity().z + monsterKillSpeedGain});
    setActive(mkill_sound, true);
    currentVelocity_cond = false;
    resetConditionCall_.after(*this, boostLockSeconds);
}

void carConfigs::destructionSound() {
    // Needs both signals; one raised alone is left as it is, and both are lowered once the sound
    // has been switched on.
    if (!signals::trafficCar_healthManager::traffic_veh_destroyed || !signals::enemyCar_helth::enemy_veh_destroyed) return;
    setActive(traffic_destroy_sound, true);
    destroySoundCall_.after(*this, destroySoundSeconds);
    signals::trafficCar_healthManager::traffic_veh_destroyed = false;
    signals::enemyCar_helth::enemy_veh_destroyed = false;
}

void carConfigs::onCollisionEnter(const engine::Collision& collision) {
    if (!collision.collider || !touchedBy(*collision.collider, tags::trafficCars)) return;
    hitWithTraffic = true;
    engine::Object& part = collision.collider->object();
    // With the tag changed, further contacts with the same car fail the check at the top until
    // restoreTage puts it back, so one crash is not counted repeatedly.
    retag(part, tags::trafficCars, tags::hitTrafficCar);
    tempObject = contactOwner(*collision.collider);
    retagged_.emplace_back(part);
    restoreTagCall_.after(*this, retagSeconds);
}

// Handles one contact per call, the oldest first; as every contact waits the same time, the front
// entry is the one that is due.
void carConfigs::restoreTage() {
    if (retagged_.empty()) return;
    engine::Object* part = retagged_.front().get();
    retagged_.erase(retagged_.begin());
    // The part may have been destroyed meanwhile; its entry has already been removed, so later
    // calls still meet the right one.
    if (part) retag(*part, tags::hitTrafficCar, tags::trafficCars);
}

// The touched part and the car above it both carry the tag; all of them change, or the next
// contact would count again through the one left.
void carConfigs::retag(engine::Object& part, std::string_view from, std::string_view to) {
    // Climbs to the root without stopping at an object that lacks the tag, so a tagged car above
    // an untagged part is reached too.
    for (engine::Object* object = &part; object; object = object->parent()) {
        if (object->hasTag(from)) object->setTag(std::string(to));
    }
}

void carConfigs::hideAmmoWarning() { setActive(ammoWarning, false); }

void carConfigs::deactivateTraffic_expSound() { setActive(traffic_destroy_sound, false); }

// Ends the boost lock and its sound together.
void carConfigs::resetconditon() {
    currentVelocity_cond = true;
    setActive(mkill_sound, false);
}

void carConfigs::HideShield_effect() {
    signals::shieldUpgrade_Script::useShield = false;
    setActive(shieldEffect_onCar, false);
    setMusicOn(true);
}

// Clearing nitrousShown_ also allows the next boost to show its effect.
void carConfigs::hideNitrousEffect() {
    nitrousShown_ = false;
    setMusicOn(true);
    setActive(nitrousEffect, false);
}

void carConfigs::setMusicOn(bool on) {
    if (engine::AudioSource* music = backgroundMusic.get()) music->setEnabled(on);
}

}  // namespace game
