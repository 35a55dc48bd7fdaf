// Replay files: any bytes. A bad one is refused with its line; a good one must write back as a
// file that reads the same, since the recorder and the player share this format.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "engine/replay/ReplayFile.hpp"
#include "fuzz/FuzzSupport.hpp"

namespace {

bool sameAction(const engine::ReplayAction& a, const engine::ReplayAction& b) {
    return a.action == b.action && a.control == b.control;
}

// The sizes are compared first so that one index is valid in both lists. Numbers are compared
// exactly, without tolerance, so a value that loses digits when written shows up as a difference.
bool sameFrame(const engine::ReplayFrame& a, const engine::ReplayFrame& b) {
    if (a.actions.size() != b.actions.size()) return false;
    for (std::size_t i = 0; i < a.actions.size(); ++i) {
        if (!sameAction(a.actions[i], b.actions[i])) return false;
    }
    return a.seconds == b.seconds && a.steer == b.steer && a.throttle == b.throttle && a.brake == b.brake &&
           a.keys == b.keys && a.stateHash == b.stateHash;
}

// Writes the replay as a whole file: the header, then each frame's actions ahead of the frame
// itself, then the end with the frame count.
std::string written(const engine::Replay& replay) {
    std::ostringstream out;
    engine::Replay::writeHeader(out, replay.seed, replay.scene);
    engine::ReplayFrame frame;
    for (std::size_t i = 0; i < replay.frameCount(); ++i) {
        replay.frame(i, frame);
        for (const engine::ReplayAction& action : frame.actions) engine::Replay::writeAction(out, action.action, action.control);
        engine::Replay::writeFrame(out, frame);
    }
    engine::Replay::writeEnd(out, replay.frameCount());
    return out.str();
}

// Aborting is what makes libFuzzer keep the input as a failure; a plain return would count as a
// pass.
[[noreturn]] void fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "fuzz_replay: %s: %s\n", what, detail.c_str());
    std::abort();
}

}  // namespace

// Parses the input, writes the result as text, parses that text and compares the two replays. A
// refused input passes as long as its message names the file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in{std::string(fuzz::textOf(data, size))};
    std::string problem;
    const auto replay = engine::Replay::parse(in, "fuzz.replay", problem);
    if (!replay) {
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix.
        if (problem.rfind("fuzz.replay:", 0) != 0) fail("an error without the file and line", problem);
        return 0;
    }
    const std::string text = written(*replay);
    std::istringstream again(text);
    const auto back = engine::Replay::parse(again, "written.replay", problem);
    if (!back) fail("what was read does not read back", problem + "\n" + text);
    // The frame counts are compared before the loop, which then reads both replays by one index
    // and stops at the first difference.
    bool same = back->seed == replay->seed && back->scene == replay->scene && back->frameCount() == replay->frameCount();
    engine::ReplayFrame read, readBack;
    for (std::size_t i = 0; same && i < replay->frameCount(); ++i) {
        replay->frame(i, read);
        back->frame(i, readBack);
        same = sameFrame(readBack, read);
    }
    if (!same) fail("what was read reads back differently", text);
    return 0;
}
