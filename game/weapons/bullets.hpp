#pragma once

#include "game/signals/WeaponSignals.hpp"
#include "game/weapons/OneShotEffect.hpp"

namespace game {

/// A player bullet: flies along its own +y at its speed plus the car's, lights its impact effect on
/// a traffic car and flies on beside the player car until its time is up.
class bullets : public OneShotEffect, public signals::bullets {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void describeFields(engine::FieldVisitor& v) override;
    bullets() : OneShotEffect(Type, true) {}

    void onEnabled() override;
    void onFrame() override;
    void onTriggerEnter(engine::Collider& other) override;

    static constexpr float seconds = 2.0f;
    static constexpr int launchSpeed = 300;

    int bulletSpeed = 0;
    float carSpeed = 0;
    engine::Ref<engine::Object> bullet;
    engine::Ref<engine::Object> effect;

protected:
    float lifetime() const override { return seconds; }
};

}  // namespace game
