/*
 * Declares a component that hands placing, collecting, parking and field description to its
 * PickupItem. What the class adds is the inherited flag, through which a collection reaches other
 * code, such as pickupAnnouncer's notice.
 */
#pragma once

#include "engine/Component.hpp"
#include "game/pickups/PickupItem.hpp"
#include "game/signals/PickupSignals.hpp"

namespace game {

/// The health pick-up: collecting it refills the health bar.
class healthUpgrade_Scropt : public engine::Component, public signals::healthUpgrade_Scropt {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void describeFields(engine::FieldVisitor& v) override { item.describeFields(v); }

    void onEnabled() override { item.placed(); }
    void onTriggerEnter(engine::Collider& other) override;
    void hideEffect();

    PickupItem item;
};

}  // namespace game
