#pragma once

#include "engine/Component.hpp"
#include "game/pickups/PickupItem.hpp"
#include "game/signals/PickupSignals.hpp"

namespace game {

/// The shield pick-up: the player's car takes no damage for its shield time, shown by a timer bar.
class shieldUpgrade_Script : public engine::Component, public signals::shieldUpgrade_Script {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void describeFields(engine::FieldVisitor& v) override;

    void onCreated() override;
    void onEnabled() override { item.placed(); }
    void onTriggerEnter(engine::Collider& other) override;
    void hideEffect();

    static constexpr const char* barPath = "KZ_GameplayCanvas/radial bar shield";

    PickupItem item;
    engine::Ref<engine::Object> barShield;
};

}  // namespace game
