/*
 * Gives a one-shot effect its own component type and a lifetime of two seconds, leaving all other
 * behaviour to OneShotEffect.
 */
#pragma once

#include "game/weapons/OneShotEffect.hpp"

namespace game {

/// A pooled explosion.
class explosions : public OneShotEffect {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    explosions() : OneShotEffect(Type, true) {}
    static constexpr float seconds = 2.0f;

protected:
    float lifetime() const override { return seconds; }
};

}  // namespace game
