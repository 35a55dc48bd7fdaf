#pragma once

#include "game/weapons/OneShotEffect.hpp"

namespace game {

/// A pick-up effect; the one shown for a turbo ram hit stays a little longer.
class pickup_effect : public OneShotEffect {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void describeFields(engine::FieldVisitor& v) override { v("isItForTurboHit", isItForTurboHit); }
    pickup_effect() : OneShotEffect(Type, true) {}
    static constexpr float seconds = 0.3f;
    static constexpr float turboHitSeconds = 0.5f;

    bool isItForTurboHit = false;

protected:
    float lifetime() const override { return isItForTurboHit ? turboHitSeconds : seconds; }
};

}  // namespace game
