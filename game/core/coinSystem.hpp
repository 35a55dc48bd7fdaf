#pragma once

#include "engine/Component.hpp"
#include "game/shared/TimedCall.hpp"
#include "game/signals/CoreSignals.hpp"

namespace engine {
class Text;
}

namespace game {

/// The level clock and the coin purse of a match.
class coinSystem : public engine::Component, public signals::coinSystem {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void describeFields(engine::FieldVisitor& v) override;

    void onCreated() override;
    void onStart() override;
    void onFrame() override;

    /// Looks the countdown display up, whether or not it is shown at the moment.
    void find();
    void StartcoinTextAnim();
    void StotcoinTextAnim();
    /// Ends a monster kill's payments; reached as a timed call.
    void resetValues();

    /// Whole seconds truncated toward zero, kept inside the int range.
    static int wholeSeconds(float seconds);
    /// The same, not below 0: the clock as a player reads it.
    static int shownSeconds(float seconds);

    static constexpr const char* timeValuePath = "KZ_GameplayCanvas/gameplay items/time/time value";

    float time = 0;
    engine::Ref<engine::Text> timevalue;
    engine::Ref<engine::Object> coinsText;
    engine::Ref<engine::Object> tiktik;

private:
    void countDown();
    void showTime();
    void payForEvents();
    static void pay(int coins);
    void setCoinAnimation(bool playing);

    TimedCall resetValuesCall_{Type, "resetValues"};
    TimedCall stopAnimationCall_{Type, "StotcoinTextAnim"};
};

}  // namespace game
