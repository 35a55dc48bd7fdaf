#pragma once

namespace engine {
class Engine;
}

namespace game {

/// The game's part when the application goes to the background (the engine's application pause): a
/// running match pauses as its pause button would, and stays paused when the application comes back
/// until the player resumes it. In the menus nothing changes but the sound, which the engine silences.
struct ApplicationPause {
    /// Listens to the engine's application pause; once per engine.
    static void install(engine::Engine& engine);
    /// Pauses the match if one is running: not yet paused, neither won nor lost.
    static void pauseRunningMatch(engine::Engine& engine);
};

}  // namespace game
