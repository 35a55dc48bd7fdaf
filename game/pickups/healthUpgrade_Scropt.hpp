#pragma once

#include "engine/Component.hpp"
#include "game/pickups/PickupItem.hpp"

namespace game {

/// The health pick-up: collecting it refills the health bar.
class healthUpgrade_Scropt : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void describeFields(engine::FieldVisitor& v) override { item.describeFields(v); }

    void onEnabled() override { item.placed(); }
    void onTriggerEnter(engine::Collider& other) override;
    void hideEffect();

    // Class-level fields shared across the match.
    static inline bool isHealthUpgraded = false;
    static void describeSharedFields(engine::FieldVisitor& visit);

    PickupItem item;
};

}  // namespace game
