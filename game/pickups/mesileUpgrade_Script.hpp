#pragma once

#include "engine/Component.hpp"
#include "game/pickups/PickupItem.hpp"
#include "game/signals/PickupSignals.hpp"

namespace game {

/// The missile pick-up: three missile charges, when the missile button is not already up.
/// Its flag is short-lived: cleared when the pick-up is placed and when it is parked again.
class mesileUpgrade_Script : public engine::Component, public signals::mesileUpgrade_Script {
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
