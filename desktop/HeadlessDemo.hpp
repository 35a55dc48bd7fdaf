#pragma once

#include <functional>
#include <ostream>

namespace engine {
class Engine;
}

namespace desktop {

/// What the game does without a display: a gameplay scene played for a while with the gas held,
/// and a few lines saying what happened.
class HeadlessDemo {
public:
    static constexpr float gameSeconds = 30;
    static constexpr float frameTime = 1.0f / 60.0f;

    /// What the game itself adds: how a match is launched, what is pressed on the way, what is told.
    struct Hooks {
        std::function<int(engine::Engine&)> launch;  // returns the scene to load
        std::function<void(engine::Engine&)> beforeEachFrame;
        std::function<void(engine::Engine&, std::ostream&)> describe;
    };

    /// Plays `scene`, or the one `hooks.launch` picks when `scene` is negative. Returns the process's
    /// exit status.
    static int run(engine::Engine& engine, int scene, const Hooks& hooks, std::ostream& out);
};

}  // namespace desktop
