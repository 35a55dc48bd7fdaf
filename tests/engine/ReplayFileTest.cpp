/*
 * Checks a line-based text format for replays in both directions. One test writes a header,
 * control actions, a frame and an end line, parses the result and compares the values exactly. The
 * others feed in malformed text and expect no replay plus a message that names the source and
 * usually the line, so the expected line numbers depend on how many lines come before the faulty
 * one.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/replay/ReplayFile.hpp"

namespace {

using engine::Replay;

const std::string header = "velostra-replay 1\nseed 7\nscene 0\n";
const std::string goodFrame = "frame 0.0166666675 0.5 0 0 0123456789abcdef\n";

// The name "m.replay" is used for messages only; the text comes from the stream and no such file
// exists.
std::optional<Replay> parse(const std::string& text, std::string& problem) {
    std::istringstream in(text);
    return Replay::parse(in, "m.replay", problem);
}

TEST(ReplayFile, WhatIsWrittenReadsBackBitForBit) {
    std::ostringstream out;
    // The largest 64-bit unsigned value, which a signed integer or a double on the way would not
    // keep exactly.
    Replay::writeHeader(out, 18446744073709551615ull, 0);
    // Actions are written before the frame they belong to. `frame.actions` stays unset here, and
    // the parser gathers these two lines into the frame that follows.
    Replay::writeAction(out, engine::ControlAction::Click, "main manue/play button");
    Replay::writeAction(out, engine::ControlAction::ReleaseAway, "Canvas/fire button");
    engine::ReplayFrame frame;
    frame.seconds = 1.0f / 60.0f;
    frame.steer = -0.333333343f;
    frame.throttle = 1;
    frame.keys = {"Space", "C"};
    frame.stateHash = "00ff00ff00ff00ff";
    Replay::writeFrame(out, frame);
    // The count must match the number of frames written, or parsing refuses the replay.
    Replay::writeEnd(out, 1);

    std::string problem;
    const auto replay = parse(out.str(), problem);
    ASSERT_TRUE(replay) << problem;
    EXPECT_EQ(replay->seed, 18446744073709551615ull);
    ASSERT_EQ(replay->frameCount(), 1u);
    engine::ReplayFrame back;
    replay->frame(0, back);
    // Exact comparison is meant: neither 1/60 nor the steering value is a round decimal, so lost
    // digits would show up here.
    EXPECT_EQ(back.seconds, frame.seconds);
    EXPECT_EQ(back.steer, frame.steer);
    EXPECT_EQ(back.keys, frame.keys);
    EXPECT_EQ(back.stateHash, frame.stateHash);
    ASSERT_EQ(back.actions.size(), 2u);
    EXPECT_EQ(back.actions[0].control, "main manue/play button") << "a path keeps its spaces";
    EXPECT_EQ(back.actions[1].action, engine::ControlAction::ReleaseAway);
    EXPECT_EQ(back.actions[1].line, 5);
}

// `what` also becomes the test's name, so two cases must still differ after their punctuation is
// replaced by underscores.
struct Malformed {
    const char* what;
    std::string text;
    const char* error;  // what the message must say, after "m.replay:LINE: "
};

class MalformedReplay : public testing::TestWithParam<Malformed> {};

TEST_P(MalformedReplay, IsRefusedSayingWhatAndWhere) {
    std::string problem;
    EXPECT_FALSE(parse(GetParam().text, problem));
    EXPECT_NE(problem.find(GetParam().error), std::string::npos) << problem;
    // `rfind` with position 0 can match only at the very start, so this checks that the message
    // begins with the source's name.
    EXPECT_EQ(problem.rfind("m.replay:", 0), 0u) << problem;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedReplay,
    testing::Values(
        Malformed{"empty", "", "m.replay:0: the file ends where the first line"},
        Malformed{"not a replay", "{\"json\": 1}\n", "m.replay:1: not a replay"},
        Malformed{"newer version", "velostra-replay 2\n", "m.replay:1: replay version 2 is not one"},
        Malformed{"no seed", "velostra-replay 1\nscene 0\n", "m.replay:2: expected \"seed\""},
        Malformed{"seed not a number", "velostra-replay 1\nseed -3\nscene 0\n", "m.replay:2: the seed must be a number"},
        Malformed{"scene out of range", "velostra-replay 1\nseed 1\nscene 99999\n", "m.replay:3: the scene 99999"},
        Malformed{"cut short", header + goodFrame, "m.replay:4: the file ends where \"end FRAMES\""},
        Malformed{"count disagrees", header + goodFrame + "end 2\n", "m.replay:5: the replay says 2 frames but has 1"},
        Malformed{"lines after the end", header + "end 0\nframe\n", "lines after \"end\""},
        Malformed{"lines after the end past blank ones", header + "end 0\n\n  \nframe\n", "m.replay:7: lines after \"end\""},
        Malformed{"unknown line", header + "jump 3\n", "m.replay:4: unknown line \"jump\""},
        Malformed{"press without a path", header + "press\n", "\"press\" needs the control's path"},
        Malformed{"too few frame values", header + "frame 0.016 0 0 0\n", "usage: frame SECONDS"},
        Malformed{"zero frame time", header + "frame 0 0 0 0 0123456789abcdef\nend 1\n", "the frame time 0 is not above 0"},
        Malformed{"not a number", header + "frame 0.016 left 0 0 0123456789abcdef\n", "the steering must be a number"},
        Malformed{"NaN", header + "frame nan 0 0 0 0123456789abcdef\n", "the frame time must be a finite number"},
        Malformed{"steering beyond full lock", header + "frame 0.016 1.5 0 0 0123456789abcdef\n", "the steering 1.5 is outside"},
        Malformed{"negative throttle", header + "frame 0.016 0 -1 0 0123456789abcdef\n", "the throttle -1 is outside"},
        Malformed{"bad hash", header + "frame 0.016 0 0 0 XYZ\n", "the state hash \"XYZ\" is not 16 hex digits"},
        Malformed{"long line", header + "click " + std::string(2000, 'a') + "\n", "m.replay:4: the line is longer than"},
        Malformed{"control character", header + "click a\tb\n", "m.replay:4: a control character"},
        Malformed{"controls after the last frame", header + goodFrame + "click x\nend 1\n", "control lines after the last frame"},
        Malformed{"too many keys", header + "frame 0.016 0 0 0 0123456789abcdef a b c d e f g h i j k l m n o p q\n",
                  "more than 16 keys"},
        Malformed{"long key", header + "frame 0.016 0 0 0 0123456789abcdef " + std::string(40, 'k') + "\n",
                  "a key name longer than 32 bytes"}),
    [](const testing::TestParamInfo<Malformed>& info) {
        std::string name;
        // Test names may not hold spaces or punctuation, so "not a number" becomes "not_a_number".
        // The cast matters because `isalnum` is undefined for negative values, which a plain
        // `char` can have.
        for (const char c : std::string(info.param.what)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(ReplayFile, TooManyControlLinesBeforeOneFrameAreRefused) {
    std::string text = header;
    for (int i = 0; i < 65; ++i) text += "click a\n";
    std::string problem;
    EXPECT_FALSE(parse(text, problem));
    EXPECT_NE(problem.find("m.replay:68: more than 64 control lines"), std::string::npos) << problem;
}

// A file that cannot be opened is reported through `problem` with its full path, in the same way
// as a malformed one, rather than by an exception.
TEST(ReplayFile, AMissingFileSaysSo) {
    std::string problem;
    EXPECT_FALSE(Replay::load("/nonexistent/x.replay", problem));
    EXPECT_NE(problem.find("cannot read the replay /nonexistent/x.replay"), std::string::npos) << problem;
}

}  // namespace
