#pragma once

#include "engine/Component.hpp"
#include "game/driving/CarDriver.hpp"
#include "game/enemies/EnemyGun.hpp"

namespace game {

/// Drives one enemy car by the shared driving model: lanes at a cruise speed tied to the chosen car,
/// random lane changes and one shortly after being shot, aimed shots at what it finds ahead, and
/// parking itself off the road, far from the camera or at the end of the match.
class enemyCar_AI : public engine::Component {
public:
    using ChangingLines = game::ChangingLines;
    using SignalsOn = game::SignalsOn;

    static const engine::ComponentType Type;
    static const CarProfile profile;
    const engine::ComponentType& type() const override { return Type; }
    void describeFields(engine::FieldVisitor& v) override;

    void onCreated() override;
    void onStart() override;
    void onFrame() override;
    void onPhysicsStep() override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void onCollisionEnter(const engine::Collision& collision) override;

    void SpeedUp();
    void ChangeLines();
    void OnReAligned();
    /// One shot of the car's gun, then ready to fire again.
    void enableBullets();
    /// Builds the gun's bullet pool.
    void createList_bullets();

    static constexpr float aheadLimit = 325.0f;
    static constexpr float shotDelay = 0.1f;

    CarDriver driver{profile};
    bool isEnemy = false;
    float enemydisableDistance = 30.0f;

    EnemyGun gun;
    bool canFire = true;

private:
    void sight(const engine::Collider& target);

    engine::Ref<engine::Object> camera_;
};

}  // namespace game
