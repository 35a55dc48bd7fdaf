#pragma once

#include <array>
#include <string_view>

namespace engine {
class Preferences;
}

namespace game {

/// The best score of each play mode, by mode index (one way, two way, time attack, bomb): the coins
/// of the best won match in that mode.
struct BestScores {
    static constexpr std::array<std::string_view, 4> keys = {"bestScoreOneWay", "bestScoreTwoWay",
                                                             "bestScoreTimeAttack", "bestScoreBomb"};
    /// The key of a mode index; empty for one that is no mode.
    static std::string_view key(int modeIndex) {
        return modeIndex >= 0 && modeIndex < static_cast<int>(keys.size()) ? keys[static_cast<std::size_t>(modeIndex)]
                                                                            : std::string_view();
    }
    /// Writes `coins` as the mode's best score when it beats the saved one (a missing score is 0).
    static void offer(engine::Preferences& preferences, int modeIndex, int coins);
};

}  // namespace game
