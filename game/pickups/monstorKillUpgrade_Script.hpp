#pragma once

#include "engine/Component.hpp"
#include "game/pickups/PickupItem.hpp"
#include "game/signals/PickupSignals.hpp"

namespace game {

/// The monster-kill pick-up: every car on the road blows up.
/// Its flag is short-lived: cleared when the pick-up is placed and when it is parked again.
class monstorKillUpgrade_Script : public engine::Component, public signals::monstorKillUpgrade_Script {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void describeFields(engine::FieldVisitor& v) override { item.describeFields(v); }

    void onEnabled() override;
    void onTriggerEnter(engine::Collider& other) override;
    void hideEffect();

    PickupItem item;
};

}  // namespace game
