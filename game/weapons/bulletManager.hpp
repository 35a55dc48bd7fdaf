#pragma once

#include <vector>

#include "engine/Component.hpp"
#include "game/shared/TimedCall.hpp"
#include "game/signals/WeaponSignals.hpp"

namespace engine {
class Text;
}

namespace game {

/// The player's armoury: pooled volleys at the car's fire interval that spend ammunition, missiles
/// while charges last, and pooled explosions and bullet-hit effects wherever they are asked for.
class bulletManager : public engine::Component, public signals::bulletManager {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void describeFields(engine::FieldVisitor& v) override;

    void onCreated() override;
    void onFrame() override;

    // Bound to the fire and missile buttons' press and release.
    void fireBullet();
    void stopBullets();
    void enableMesile();
    void disableMesile();

    // Timed-call targets.
    void enableBullets();
    void mesileCaller();
    void findObject();

    void createList_bullets();
    void createList_bulletEffet();
    void creat_mesiles();
    void showExplosion();
    void enableBulletEffect();
    void activateMesile();

    static constexpr float fullAmmo = 5.0f;
    static constexpr float ammoPerVolley = -0.05f;
    static constexpr int missileCharges = 3;
    static constexpr float findObjectDelay = 3.0f;
    /// Bullets per volley of a car index: 0 outside the four cars.
    static int bulletsPerVolley(int carIndex);

    using Pool = std::vector<engine::Ref<engine::Object>>;

    // Set in the scene.
    int pooledAmont = 0;
    int explosion_pooledAmount = 0;
    int bullethit_poolAmount = 0;
    int mesile_poolAmount = 0;
    engine::Ref<engine::Object> bulletobjects;
    engine::Ref<engine::Object> explosionEffect1;
    engine::Ref<engine::Object> bulletHitEffect;
    engine::Ref<engine::Object> mesile;
    engine::Ref<engine::Object> mesileFireButton;
    engine::Ref<engine::Text> mesileText;
    float mesileFireTime = 1.0f;

    // Kept at run time.
    Pool bulletsList;
    Pool explosion1_list;
    Pool bulletHit_effectList;
    Pool mesiles_list;
    engine::Ref<engine::Object> bulletInstantiatePosition1;
    engine::Ref<engine::Object> bulletInstantiatePosition2;
    engine::Ref<engine::Object> bulletInstantiatePosition3;
    engine::Ref<engine::Object> fireSound;
    engine::Ref<engine::Object> muzzleflash;
    bool firePressed = false;
    bool _canFire = true;
    bool mesile_pressed = false;
    bool mesile_update_condition = true;
    bool mesileEnabled = false;
    int mesileLeft = 0;
    bool mesileFireButton_conditon = false;

private:
    void fillPool(Pool& pool, const engine::Ref<engine::Object>& original, int amount, const char* what);
    void fireStep();
    void missilePressEdge();
    void trackMissileCharges();
    void showChargesLeft();
    bool muzzlesFound();
    int placeVolley(std::size_t first, int count);

    TimedCall enableBulletsCall_{Type, "enableBullets"};
    TimedCall mesileCallerCall_{Type, "mesileCaller"};
};

}  // namespace game
