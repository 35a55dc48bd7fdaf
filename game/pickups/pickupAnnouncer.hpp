#pragma once

#include <array>

#include "engine/Component.hpp"
#include "game/shared/TimedCall.hpp"
#include "game/signals/PickupSignals.hpp"

namespace engine {
class Text;
}

namespace game {

/// The on-screen notices of pick-ups and kills, and the match's coin count during play.
class pickupAnnouncer : public engine::Component, public signals::pickupAnnouncer {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void describeFields(engine::FieldVisitor& v) override;

    void onStart() override;
    void onFrame() override;
    /// Ends the nitrous or shield notice; a timed call.
    void falseCondition();

    static constexpr float timedNoticeLength = 0.8f;

    // The notices, as the game writes them; a front end may show them in the player's language.
    static constexpr const char* enemyKilledNotice = "击杀敌人";
    static constexpr const char* monsterKillNotice = "怪物击杀";
    static constexpr const char* ammoFullNotice = "弹药已满";
    static constexpr const char* healthFullNotice = "生命已满";
    static constexpr const char* missilesReadyNotice = "准备就绪";
    static constexpr const char* turboNotice = "获得涡轮增压";
    static constexpr const char* shieldNotice = "盾牌开启";
    static constexpr const char* firepowerNotice = "火力升级";
    static constexpr std::array notices{enemyKilledNotice, monsterKillNotice, ammoFullNotice, healthFullNotice,
                                        missilesReadyNotice, turboNotice, shieldNotice, firepowerNotice};

    // Class-level fields shared across the match: a nitrous or shield notice may be shown.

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
