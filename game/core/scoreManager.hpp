#pragma once

#include <array>
#include <span>
#include <string_view>

#include "engine/Component.hpp"
#include "game/shared/TimedCall.hpp"
#include "game/signals/CoreSignals.hpp"

namespace engine {
class Text;
}

namespace game {

/// How a match ended: not yet, won, lost by the clock, lost by the health bar (the car wrecked).
enum class MatchEnding { None, Win, Time, Wreck };
inline constexpr std::array<std::string_view, 4> matchEndingNames = {"None", "Win", "Time", "Wreck"};
inline std::span<const std::string_view> enumNames(MatchEnding) { return matchEndingNames; }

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
    // Ours, for the end screens and the autopilot: every kill this match counted (the shared count is
    // zeroed when the end is scheduled), and how the match ended.
    int killsCounted = 0;
    MatchEnding ending = MatchEnding::None;

private:
    void countKill();
    void checkWin();
    void checkLoss();
    /// Schedules `end` to run `endDelay` seconds from now, unless it was already scheduled at this moment.
    void scheduleEnd(const TimedCall& end, double& lastScheduledAt);
    bool endMatch();
    void deactivatePlayerCar();
    void bankCoins();
    void recordBestScore();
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
