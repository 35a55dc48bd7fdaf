#pragma once

#include "game/weapons/OneShotEffect.hpp"

namespace game {

/// A missile: flies along its own +z and vanishes on the first traffic or enemy car it meets, whose
/// own damage handling destroys it by the missile's tag.
class mesile_rocket_script : public OneShotEffect {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void describeFields(engine::FieldVisitor& v) override;
    mesile_rocket_script() : OneShotEffect(Type, true) {}

    void onEnabled() override;
    void onFrame() override;
    void onTriggerEnter(engine::Collider& other) override;

    static constexpr float seconds = 4.0f;
    static constexpr int launchSpeed = 80;
    static constexpr float carSpeedShare = 0.5f;

    int mesileSpeed = 0;
    float carSpeed = 0;

protected:
    float lifetime() const override { return seconds; }
};

}  // namespace game
