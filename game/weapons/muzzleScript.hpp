#pragma once

#include "game/weapons/OneShotEffect.hpp"

namespace game {

/// The player car's muzzle flash. Its pending switch-off survives deactivation.
class muzzleScript : public OneShotEffect {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    muzzleScript() : OneShotEffect(Type, false) {}
    static constexpr float seconds = 0.15f;

protected:
    float lifetime() const override { return seconds; }
};

}  // namespace game
