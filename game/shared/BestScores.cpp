/*
 * Saves a mode's coin count only when it beats the stored best.
 */
#include "game/shared/BestScores.hpp"

#include "engine/Preferences.hpp"

namespace game {

void BestScores::offer(engine::Preferences& preferences, int modeIndex, int coins) {
    const std::string_view scoreKey = key(modeIndex);
    // With 300 saved, 300 changes nothing and 301 is written; an unknown mode stops before the
    // lookup.
    if (scoreKey.empty() || coins <= preferences.getInt(scoreKey)) return;
    preferences.setInt(scoreKey, coins);
}

}  // namespace game
