#pragma once

#include <string>

namespace game {

/// The saved progress through the ten levels.
struct LevelProgress {
    /// The preference that holds 1 once `level` (1 to 9) has been won: "level 1 complete" ….
    static std::string completionKey(int level) { return "level " + std::to_string(level) + " complete"; }
};

}  // namespace game
