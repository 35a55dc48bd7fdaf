#pragma once

#include <string_view>
#include <vector>

#include "engine/Component.hpp"
#include "game/shared/TimedCall.hpp"
#include "game/signals/PlayerSignals.hpp"

namespace engine {
class AudioSource;
}
namespace physics {
class RigidBody;
}

namespace game {

/// The player car's combat state: health worn down by traffic and enemy bullets, ammunition and
/// its refill offer, shield, nitrous, the monster-kill boost and the car's sounds and effects. It
/// holds the throttle down for good: the car accelerates on its own.
class carConfigs : public engine::Component, public signals::carConfigs {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void describeFields(engine::FieldVisitor& v) override;

    void onCreated() override;
    void onStart() override;
    void onFrame() override;
    void onCollisionEnter(const engine::Collision& collision) override;

    // Timed-call targets.
    void hideAmmoWarning();
    void deactivateTraffic_expSound();
    void resetconditon();
    void HideShield_effect();
    void hideNitrousEffect();
    void restoreTage();

    static constexpr float fullHealth = 5.0f;
    static constexpr float trafficHitDamage = 0.5f;
    static constexpr float bulletHitDamage = 0.3f;
    static constexpr float fullAmmo = 5.0f;
    static constexpr float ammoEndsBelow = 1.0f;
    static constexpr int refillOfferAbove = 500;
    static constexpr float warningSeconds = 5.0f;
    static constexpr float monsterKillSpeedGain = 70.0f;
    static constexpr float boostLockSeconds = 1.0f;
    static constexpr float destroySoundSeconds = 1.0f;
    static constexpr float retagSeconds = 4.0f;

    float xScale = fullHealth;
    float currentAmmo = 0;
    float shieldTime = 8.0f;
    float fireInterval = 0.2f;
    bool hitWithTraffic = false;
    bool condition1 = true;
    bool currentVelocity_cond = true;
    engine::Ref<engine::Object> tempObject;
    engine::Ref<engine::Object> healthImage;
    engine::Ref<engine::Object> AmmoImage;
    engine::Ref<engine::Object> ammodialogue;
    engine::Ref<engine::Object> ammoWarning;
    engine::Ref<engine::Object> shieldEffect_onCar;
    engine::Ref<engine::Object> nitrousEffect;
    engine::Ref<engine::AudioSource> backgroundMusic;
    engine::Ref<engine::Object> pickup_effect;
    engine::Ref<engine::Object> tuboTrigger_hitSound;
    engine::Ref<engine::Object> traffic_destroy_sound;
    engine::Ref<engine::Object> mkill_sound;
    engine::Ref<engine::Object> gasPaddle;
    engine::Ref<physics::RigidBody> _rigidbdy;

private:
    void holdGas();
    void findBars();
    void takeTrafficDamage();
    void takeBulletDamage();
    void loseHealth(float amount);
    void refillHealth();
    void showShield();
    void showNitrous();
    void refillAmmo();
    void checkAmmoEnd();
    void offerRefillWhileEmpty();
    void playSignalledEffects();
    void giveMonsterKillBoost();
    void destructionSound();
    void setMusicOn(bool on);

    static void retag(engine::Object& part, std::string_view from, std::string_view to);

    // The touched parts of hit traffic cars waiting for their tag back, oldest first: every one
    // waits the same time.
    std::vector<engine::Ref<engine::Object>> retagged_;
    bool nitrousShown_ = false;

    TimedCall hideAmmoWarningCall_{Type, "hideAmmoWarning"};
    TimedCall destroySoundCall_{Type, "deactivateTraffic_expSound"};
    TimedCall resetConditionCall_{Type, "resetconditon"};
    TimedCall hideShieldCall_{Type, "HideShield_effect"};
    TimedCall restoreTagCall_{Type, "restoreTage"};
};

}  // namespace game
