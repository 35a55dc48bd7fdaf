#pragma once

#include <ostream>

namespace engine {
class Engine;
}

namespace game {

/// Drives the game when there is no window to play in: level 1 as its button launches it, the
/// briefing's start pressed as soon as it shows, and a few lines on how the match went.
struct GameDemo {
    static constexpr int level = 1;

    /// Writes the level's parameters and returns the gameplay scene to load.
    static int launch(engine::Engine& engine);
    /// Runs before every frame.
    static void step(engine::Engine& engine);
    static void describe(engine::Engine& engine, std::ostream& out);
};

}  // namespace game
