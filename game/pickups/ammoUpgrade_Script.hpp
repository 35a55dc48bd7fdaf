#pragma once

#include "engine/Component.hpp"
#include "game/pickups/PickupItem.hpp"

namespace game {

/// The ammunition pick-up: collecting it refills the magazine.
class ammoUpgrade_Script : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void describeFields(engine::FieldVisitor& v) override { item.describeFields(v); }

    void onEnabled() override { item.placed(); }
    void onTriggerEnter(engine::Collider& other) override;
    void hideEffect();

    // Class-level fields shared across the match.
    static inline bool gotTheAmmo = false;
    static void describeSharedFields(engine::FieldVisitor& visit);

    PickupItem item;
};

}  // namespace game
