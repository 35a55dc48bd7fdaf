#pragma once

#include "engine/Component.hpp"

namespace game {

/// Shows its object for half a second of game time after each activation, then hides it.
class animCoins_script : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }

    void onEnabled() override;
    void onDisabled() override;

    void deactivateCoinanim();
};

}  // namespace game
