#pragma once

#include "engine/Component.hpp"
#include "game/pickups/PickupItem.hpp"
#include "game/signals/PickupSignals.hpp"

namespace game {

/// A coin dropped where a car was destroyed; it vanishes when nobody collects it in time.
class coinsScript : public engine::Component, public signals::coinsScript {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void describeFields(engine::FieldVisitor& v) override { item.describeFields(v); }

    void onEnabled() override;
    void onDisabled() override { cancelTimedCalls(); }
    void onTriggerEnter(engine::Collider& other) override;
    void hideEffect();

    static constexpr float lifetime = 8.0f;

    PickupItem item;
};

}  // namespace game
