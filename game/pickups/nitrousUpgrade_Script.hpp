#pragma once

#include "engine/Component.hpp"
#include "game/pickups/PickupItem.hpp"
#include "game/signals/PickupSignals.hpp"

namespace game {

/// The nitrous pick-up: a burst of speed straight ahead, during which the player's car throws other
/// cars aside, shown by a timer bar.
class nitrousUpgrade_Script : public engine::Component, public signals::nitrousUpgrade_Script {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void describeFields(engine::FieldVisitor& v) override;

    void onCreated() override;
    void onEnabled() override { item.placed(); }
    void onTriggerEnter(engine::Collider& other) override;
    void hideEffect();
    /// Ends the burst; runs 8 s after collection, long after the pick-up itself was parked.
    void stopNitrous();

    static constexpr const char* barPath = "KZ_GameplayCanvas/radial bar turbo";
    static constexpr float boostTime = 8.0f;
    static constexpr float boostSpeed = 50.0f;

    PickupItem item;
    engine::Ref<engine::Object> turboBar;

private:
    static void boostPlayerCar();
};

}  // namespace game
