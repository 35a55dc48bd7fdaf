#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Input.hpp"

namespace engine {

/// What was done to an on-screen control before a frame, named by the control's path.
struct ReplayAction {
    ControlAction action = ControlAction::Click;
    std::string control;
    int line = 0;  // where it stands in the file, for errors
};

/// One frame of a match: what was done before it, the input it ran with, and the state after it.
struct ReplayFrame {
    std::vector<ReplayAction> actions;
    float seconds = 0;
    float steer = 0, throttle = 0, brake = 0;
    std::vector<std::string> keys;
    std::string stateHash;
    int line = 0;
};

/// A recorded match: the seed and the scene it started from, and every frame's input. Text, one
/// line each: "velostra-replay 1", "seed N", "scene N", then per frame its control lines
/// ("press PATH", "release PATH", "release-away PATH", "up PATH", "click PATH", "call CLASS METHOD") and
/// "frame SECONDS STEER THROTTLE BRAKE HASH [KEY...]", and last "end FRAMES". It keeps the text as
/// read, checked whole, with where each frame's lines begin, and reads a frame again from there
/// when it is played: its memory is the file's size and a few bytes a frame.
struct Replay {
    static constexpr int version = 1;
    static constexpr std::uintmax_t maxFileBytes = 64u << 20;
    static constexpr std::size_t maxLineBytes = 1024;
    static constexpr std::size_t maxFrames = 1'000'000;  // over four hours at 60 frames a second
    static constexpr std::size_t maxActionsPerFrame = 64;
    static constexpr std::size_t maxKeysPerFrame = 16;
    static constexpr std::size_t maxKeyBytes = 32;
    static constexpr float maxFrameSeconds = 10;
    static constexpr int maxScene = 1000;

    std::uint64_t seed = 1;
    int scene = 0;

    std::size_t frameCount() const { return frames_.size(); }
    /// The frame at `index` (from 0) into `frame`, whose room is reused.
    void frame(std::size_t index, ReplayFrame& frame) const;

    /// Reads a replay; on a bad one returns none and says in `problem` what is wrong and on which
    /// line of `name`.
    static std::optional<Replay> parse(std::istream& in, const std::string& name, std::string& problem);
    /// The same from a file; also says so when it cannot be read (missing, too large, no memory).
    static std::optional<Replay> load(const std::filesystem::path& file, std::string& problem);

    static void writeHeader(std::ostream& out, std::uint64_t seed, int scene);
    static void writeAction(std::ostream& out, ControlAction action, std::string_view control);
    static void writeFrame(std::ostream& out, const ReplayFrame& frame);
    static void writeEnd(std::ostream& out, std::size_t frames);

private:
    /// Where a frame's lines (its control lines, then its frame line) begin in the text.
    struct FrameStart {
        std::uint32_t offset = 0;
        std::uint32_t line = 0;  // the line before it
    };
    static std::optional<Replay> parseText(std::string text, const std::string& name, std::string& problem);

    std::string text_;
    std::vector<FrameStart> frames_;
};

}  // namespace engine
