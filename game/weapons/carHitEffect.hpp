/*
 * Gives a one-shot effect its own component type and a lifetime of one second, leaving all other
 * behaviour to OneShotEffect.
 */
#pragma once

#include "game/weapons/OneShotEffect.hpp"

namespace game {

/// A car-hit effect.
class carHitEffect : public OneShotEffect {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    carHitEffect() : OneShotEffect(Type, true) {}
    static constexpr float seconds = 1.0f;

protected:
    float lifetime() const override { return seconds; }
};

}  // namespace game
