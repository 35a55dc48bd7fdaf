#pragma once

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

    /// Returns the process's exit status.
    static int run(engine::Engine& engine, int scene, std::ostream& out);
};

}  // namespace desktop
