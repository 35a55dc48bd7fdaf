/*
 * Streams a match into a temporary file and renames it to the wanted name once complete. The
 * constructor writes the header and hooks the input's control watcher, so actions are written as
 * they happen; `beforeFrame` keeps a frame's input and `afterFrame` writes it with the state hash.
 * `finish` comes last, and a recorder destroyed without it deletes the temporary file.
 */
#include "engine/replay/ReplayRecorder.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include "engine/Engine.hpp"
#include "engine/StateHash.hpp"

namespace engine {

namespace {

/// A fresh file beside `file`, hidden, with a random ending.
std::filesystem::path makePartialFile(const std::filesystem::path& file) {
    // Made in the same directory, so that the rename in `finish` stays on one file system: "a.rec"
    // gives ".a.rec.partial-" and six characters that mkstemp fills in.
    std::string name = (file.parent_path() / ("." + file.filename().string() + ".partial-XXXXXX")).string();
    const int descriptor = ::mkstemp(name.data());
    if (descriptor < 0)
        throw std::runtime_error("cannot write the replay " + file.string() + ": " + std::strerror(errno));
    ::close(descriptor);
    return name;
}

}  // namespace

ReplayRecorder::ReplayRecorder(Engine& engine, const std::filesystem::path& file, std::uint64_t seed, int scene)
    : engine_(engine), file_(file), partial_(makePartialFile(file)), out_(partial_, std::ios::binary | std::ios::trunc) {
    if (!out_) {
        // The destructor does not run when the constructor throws, so the file is removed here.
        discard();
        throw std::runtime_error("cannot write the replay " + file.string());
    }
    // Seeded here as the player seeds it, whatever drew from the source since the engine started.
    engine.random().seed(seed);
    Replay::writeHeader(out_, seed, scene);
    engine.input().controlWatcher = [this](ControlAction action, std::string_view what) {
        Replay::writeAction(out_, action, what);
    };
}

ReplayRecorder::~ReplayRecorder() {
    // The watcher holds `this`, so it must not outlive the recorder.
    engine_.input().controlWatcher = nullptr;
    if (!done_) discard();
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
    if (!written()) return false;
    frame_.stateHash = stateHash(engine);
    Replay::writeFrame(out_, frame_);
    ++frames_;
    return written();
}

bool ReplayRecorder::written() {
    if (out_) return true;
    // Only the first failure is noted; later calls keep its reason.
    if (problem_.empty()) {
        const int error = errno;
        problem_ = "cannot write the replay " + file_.string() + ": " + (error ? std::strerror(error) : "a write failed");
    }
    return false;
}

bool ReplayRecorder::finish() {
    if (done_) return problem_.empty();
    engine_.input().controlWatcher = nullptr;
    done_ = true;
    if (written()) {
        Replay::writeEnd(out_, frames_);
        out_.flush();
    }
    if (written()) {
        // Closing can fail too, so the stream is checked once more before the rename.
        out_.close();
        written();
    }
    std::error_code error;
    // Replaces a file already at that name. When skipped, `error` stays clear and the earlier
    // problem stands.
    if (problem_.empty()) std::filesystem::rename(partial_, file_, error);
    if (error) problem_ = "cannot put the replay in place as " + file_.string() + ": " + error.message();
    if (!problem_.empty()) discard();
    return problem_.empty();
}

void ReplayRecorder::discard() {
    out_.close();
    std::error_code ignored;
    std::filesystem::remove(partial_, ignored);
}

}  // namespace engine
