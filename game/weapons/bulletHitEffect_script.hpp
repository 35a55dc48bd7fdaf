/*
 * Settles what OneShotEffect leaves open: a lifetime of 0.3 seconds, and dropping the pending
 * switch-off when the object is deactivated early.
 */
#pragma once

#include "game/weapons/OneShotEffect.hpp"

namespace game {

/// A pooled bullet-hit effect.
class bulletHitEffect_script : public OneShotEffect {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    bulletHitEffect_script() : OneShotEffect(Type, true) {}
    static constexpr float seconds = 0.3f;

protected:
    float lifetime() const override { return seconds; }
};

}  // namespace game
