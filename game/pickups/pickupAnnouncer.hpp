#pragma once

#include "engine/Component.hpp"
#include "game/shared/TimedCall.hpp"

namespace engine {
class Text;
}

namespace game {

/// The on-screen notices of pick-ups and kills, and the match's coin count during play.
class pickupAnnouncer : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void describeFields(engine::FieldVisitor& v) override;

    void onFrame() override;
    /// Ends the nitrous or shield notice; a timed call.
    void falseCondition();

    static constexpr float timedNoticeLength = 0.8f;

    // Class-level fields shared across the match: a nitrous or shield notice may be shown.
    static inline bool condition = false;
    static void describeSharedFields(engine::FieldVisitor& visit);

    engine::Ref<engine::Text> indicatorText;
    engine::Ref<engine::Object> animtext;
    engine::Ref<engine::Object> enemyKill_text;
    engine::Ref<engine::Text> coins;
    int coinsValue = 0;

private:
    void showCoins();
    void announcePickups();
    /// Shows `notice` in the animated notice; a later notice of the same frame overwrites it.
    void notify(const char* notice);
    void notifyForAWhile(const char* notice);

    TimedCall falseConditionCall_{Type, "falseCondition"};
};

}  // namespace game
