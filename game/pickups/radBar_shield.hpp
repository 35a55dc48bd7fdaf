#pragma once

#include "engine/Component.hpp"
#include "game/pickups/RadialTimerBar.hpp"
#include "game/signals/PickupSignals.hpp"

namespace game {

/// The shield's radial timer bar on the gameplay screen.
class radBar_shield : public engine::Component, public signals::radBar_shield {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void describeFields(engine::FieldVisitor& v) override { timer.describeFields(v); }

    void onCreated() override { timer.created(*this); }
    void onEnabled() override { timer.activated(*this, shield_barTime); }
    void onFrame() override;
    void onDisabled() override { timer.deactivated(); }
    void deactivate();

    // Class-level fields shared across the match: drain time of the shield bar; the combat state sets it to the car's shield time.

    RadialTimerBar timer;
};

}  // namespace game
