#pragma once

#include "engine/Component.hpp"
#include "game/pickups/PickupItem.hpp"
#include "game/signals/PickupSignals.hpp"

namespace game {

/// The weapon pick-up: only its notice shows; the gun itself stays as it is.
class weaponUpgrade_Script : public engine::Component, public signals::weaponUpgrade_Script {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void describeFields(engine::FieldVisitor& v) override { item.describeFields(v); }

    void onEnabled() override { item.placed(); }
    void onTriggerEnter(engine::Collider& other) override;
    /// Parks the pick-up; its model shows again when it is next placed.
    void hideEffect();

    PickupItem item;
};

}  // namespace game
