#pragma once

#include "game/signals/WeaponSignals.hpp"
#include "game/weapons/OneShotEffect.hpp"

namespace game {

/// An enemy bullet: flies along its own +y and stops dead, showing its impact, where it hits a
/// traffic car or the player car.
class bullets2 : public OneShotEffect, public signals::bullets2 {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void describeFields(engine::FieldVisitor& v) override;
    bullets2() : OneShotEffect(Type, true) {}

    void onEnabled() override;
    void onFrame() override;
    void onTriggerEnter(engine::Collider& other) override;

    static constexpr float seconds = 1.0f;
    static constexpr int launchSpeed = 100;

    int bulletSpeed = 0;
    engine::Ref<engine::Object> bullet;
    engine::Ref<engine::Object> effect;

protected:
    float lifetime() const override { return seconds; }

private:
    void stopAndShowImpact();
};

}  // namespace game
