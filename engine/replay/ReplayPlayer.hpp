#pragma once

#include <string>

#include "engine/replay/FrameTap.hpp"
#include "engine/replay/ReplayFile.hpp"

namespace engine {

/// Plays a recorded match back: before each frame it does what was done to the on-screen controls
/// and sets the input and frame time; after it, checks the state against the recording. The engine
/// must be seeded with the replay's seed and have its scene loaded, nothing else done.
class ReplayPlayer : public FrameTap {
public:
    ReplayPlayer(const Replay& replay, std::string name);

    void beforeFrame(Engine& engine, float& frameSeconds) override;
    bool afterFrame(Engine& engine) override;

    /// Seeds the engine, loads the replay's scene and plays every frame, or those before `stop`
    /// first says so; false on the first difference or a control that is not there (see `problem`).
    bool playAll(Engine& engine, bool (*stop)() = nullptr);

    bool finished() const { return next_ >= replay_.frameCount(); }
    std::size_t framesPlayed() const { return next_; }
    /// Empty while the replay agrees with the game.
    const std::string& problem() const { return problem_; }
    /// The state hash after the last frame played; empty before the first.
    const std::string& lastHash() const { return played_; }

private:
    bool act(Engine& engine, const ReplayAction& action);
    bool call(Engine& engine, const ReplayAction& action);
    std::string at(int line) const { return name_ + ":" + std::to_string(line) + ": "; }

    const Replay& replay_;
    std::string name_;
    std::size_t next_ = 0;
    ReplayFrame frame_;  // the one being played
    std::string played_;
    std::string problem_;
};

}  // namespace engine
