#pragma once

#include "engine/Component.hpp"
#include "game/shared/TimedCall.hpp"
#include "game/signals/CoreSignals.hpp"

namespace engine {
class Text;
}

namespace game {

/// The match referee: counts kills, decides the win and the game over.
class scoreManager : public engine::Component, public signals::scoreManager {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void describeFields(engine::FieldVisitor& v) override;

    void onCreated() override;
    void onFrame() override;

    /// The win; reached as a timed call.
    void GameWinn();
    /// The game over; reached as a timed call.
    void GameOver();

    static constexpr float endDelay = 1.0f;

    engine::Ref<engine::Text> enemyKilled;
    engine::Ref<engine::Object> gameplay_canvas;
    engine::Ref<engine::Object> gamewinn_canvas;
    engine::Ref<engine::Object> gameOver_canvas;
    bool runOnetime_condition = false;

private:
    void countKill();
    void checkWin();
    void checkLoss();
    /// Schedules `end` to run `endDelay` seconds from now, unless it was already scheduled at this moment.
    void scheduleEnd(const TimedCall& end, double& lastScheduledAt);
    bool endMatch();
    void deactivatePlayerCar();
    void bankCoins();
    void markLevelComplete();

    TimedCall gameWinnCall_{Type, "GameWinn"};
    TimedCall gameOverCall_{Type, "GameOver"};
    // Game time of the last scheduling: while time stands still every call would fall due at the
    // same moment, so only the first is kept.
    double lastWinScheduledAt_ = -1;
    double lastLossScheduledAt_ = -1;
    bool ended_ = false;
};

}  // namespace game
