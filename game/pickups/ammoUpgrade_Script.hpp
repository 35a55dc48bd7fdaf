/*
 * Connects engine events to a PickupItem: activation arms it, a trigger contact offers it the
 * other collider, and the scheduled hideEffect parks it until the object is activated again.
 */
#pragma once

#include "engine/Component.hpp"
#include "game/pickups/PickupItem.hpp"
#include "game/signals/PickupSignals.hpp"

namespace game {

/// The ammunition pick-up: collecting it refills the magazine.
class ammoUpgrade_Script : public engine::Component, public signals::ammoUpgrade_Script {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void describeFields(engine::FieldVisitor& v) override { item.describeFields(v); }

    void onEnabled() override { item.placed(); }
    void onTriggerEnter(engine::Collider& other) override;
    // Runs PickupItem::hideDelay, 0.5 seconds, after a successful collect.
    void hideEffect();

    PickupItem item;
};

}  // namespace game
