#pragma once

#include <cstdint>
#include <ostream>

#include "autopilot/Autopilot.hpp"

namespace engine {
class Engine;
class FrameTap;
}

namespace autopilot {

/// How one level went for the autopilot.
struct MatchResult {
    int level = 0, car = 0, scene = -1;
    bool won = false, lost = false;
    bool ended = false;  // reached its win or loss screen within the frame limit
    const char* end = "none";  // how: "win", "time" (the clock ran out) or "wreck" (the health bar did)
    int kills = 0, target = 0, coins = 0;
    float timeLeft = 0, health = 0;
    std::uint64_t frames = 0;
    double wallSeconds = 0;
};

/// Plays one level without a window, a fixed 1/60 s per frame as fast as the machine goes: from the
/// main menu through the level's own launch to the win or the loss.
class HeadlessMatch {
public:
    static constexpr float frameTime = 1.0f / 60.0f;

    /// `engine` has the game set up and no scene loaded yet, or the main menu up after `leave`; `tap`,
    /// when given, records the match; its saying stop ends the match where it is.
    static MatchResult play(engine::Engine& engine, const Assignment& assignment, engine::FrameTap* tap = nullptr);
    /// Leaves a finished match as a player does, by its end screen's MAIN MENU button, and plays on
    /// until the main menu is up; false when there is no such button or the menu does not come.
    static bool leave(engine::Engine& engine);
    /// One line of JSON.
    static void print(const MatchResult& result, std::uint64_t seed, std::ostream& out);
};

}  // namespace autopilot
