/*
 * Writes the replay while the match runs: the header at construction, control actions as the
 * input's controlWatcher reports them, a frame entry after each frame and the frame count at
 * destruction. Actions go out at once while the frame waits for its hash, so they precede the
 * frame they belong to.
 */
#include "engine/replay/ReplayRecorder.hpp"

#include <stdexcept>

#include "engine/Engine.hpp"
#include "engine/StateHash.hpp"

namespace engine {

ReplayRecorder::ReplayRecorder(Engine& engine, const std::filesystem::path& file, std::uint64_t seed, int scene)
    : engine_(engine), out_(file, std::ios::binary | std::ios::trunc) {
    if (!out_) throw std::runtime_error("cannot write the replay " + file.string());
    // Seeded here as the player seeds it, whatever drew from the source since the engine started.
    engine.random().seed(seed);
    Replay::writeHeader(out_, seed, scene);
    engine.input().controlWatcher = [this](ControlAction action, std::string_view what) {
        Replay::writeAction(out_, action, what);
    };
}

ReplayRecorder::~ReplayRecorder() {
    // The watcher captures this, so it must go before the recorder does.
    engine_.input().controlWatcher = nullptr;
    Replay::writeEnd(out_, frames_);
}

void ReplayRecorder::beforeFrame(Engine& engine, float& frameSeconds) {
    const Input& input = engine.input();
    frame_.seconds = frameSeconds;
    frame_.steer = input.steer;
    frame_.throttle = input.throttle;
    frame_.brake = input.brake;
    frame_.keys = input.keysPressed;
}

bool ReplayRecorder::afterFrame(Engine& engine) {
    frame_.stateHash = stateHash(engine);
    Replay::writeFrame(out_, frame_);
    ++frames_;
    return true;
}

}  // namespace engine
