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

    /// `engine` has the game set up and no scene loaded yet.
    /// `engine` has the game set up and no scene loaded yet; `tap`, when given, records the match.
    static MatchResult play(engine::Engine& engine, const Assignment& assignment, engine::FrameTap* tap = nullptr);
    /// One line of JSON.
    static void print(const MatchResult& result, std::uint64_t seed, std::ostream& out);
};

}  // namespace autopilot
