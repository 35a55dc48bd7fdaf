/*
 * Runs short scripts through the simulator's interpreter against a small fixture game and checks
 * the printed lines and the exit status. The game and the interpreter's settings last from one run
 * to the next within a test, while line numbers start again at 1; startFresh gives a new game. An
 * expectation that holds prints nothing, so tests about state put their checks into the script and
 * look mainly at the exit status, while tests about output compare the lines themselves.
 */
#include <gmock/gmock.h>

#include <fstream>

#include "engine/Random.hpp"
#include "engine/TemporaryFolder.hpp"
#include "tests/tools/SimTestSupport.hpp"

namespace simtest {
namespace {

using sim::Interpreter;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// ---- Output lines ----

TEST_F(SimTest, QueriesPrintTheirWordsAndValue) {
    const Result result = run(R"sim(start
get Probe number
get Probe speed
get Probe.total
get Probe#0 number
pref Currency
setpref Currency 500
pref Currency
active Logic
active "Spare (off)"
text "Canvas/title text"
count Probe
position Probe
rotation Probe
scene
timescale
)sim");
    EXPECT_EQ(result.exitStatus, Interpreter::exitOk);
    // Probe#0 is on an inactive object: plain Probe passes over it to the one with number 3, and
    // count gives 1, yet the index still reaches it. Line breaks and backslashes in a value are
    // printed escaped, so that one value stays on one line.
    EXPECT_THAT(result.lines, ElementsAre("loaded 0 Menu", "get Probe number = 3", "get Probe speed = 200",
                                          "get Probe.total = 0", "get Probe#0 number = 9", "pref Currency = missing",
                                          "pref Currency = 500", "active Logic = true", "active Spare (off) = false",
                                          "text Canvas/title text = two\\nlines \\\\ here", "count Probe = 1",
                                          "position Probe = 0 0.5 150", "rotation Probe = 0 90 0", "scene = 0 Menu",
                                          "timescale = 1"));
}

TEST_F(SimTest, ReportsLogsAndLoadsAreLinesInTheOrderTheyHappen) {
    // The play button only asks for the scene: the query right after the click still gives Menu,
    // and Arena is loaded during the next frame. The log with two lines in it comes out as one,
    // its break escaped.
    const Result result = run(R"sim(start
click "Canvas/report button"
call Probe shout "hello there"
call Probe complain oops
call Probe shoutTwoLines
click "Canvas/play button"
scene
frame
scene
)sim");
    EXPECT_EQ(result.exitStatus, Interpreter::exitOk);
    EXPECT_THAT(result.lines, ElementsAre("loaded 0 Menu", "report StartGame", "log debug hello there",
                                          "log error oops", "log debug first\\nsecond", "scene = 0 Menu",
                                          "loaded 1 Arena", "scene = 1 Arena"));
}

TEST_F(SimTest, AReportFromATimedCallComesOutWhenTheCallRuns) {
    // The get between the two runs marks the place in the output: the call has not run after 0.4
    // s, and it has after 0.6 s.
    const Result result = run(R"sim(start
call Probe reportLater
run 0.4
get Probe number
run 0.2
)sim");
    EXPECT_THAT(result.lines, ElementsAre("loaded 0 Menu", "get Probe number = 3", "report tick"));
}

TEST_F(SimTest, WithoutHostNothingIsReported) {
    const Result result = run(R"sim(start
nohost
click "Canvas/report button"
)sim");
    // An error logged by the game is just another output line; it neither stops the script nor
    // changes its status.
    EXPECT_EQ(result.exitStatus, Interpreter::exitOk);
    EXPECT_THAT(result.lines, ElementsAre("loaded 0 Menu", "log error no host object"));
}

// ---- Exit statuses ----

TEST_F(SimTest, EveryCommandRunMeansExitZero) {
    // Comments and blank lines run nothing, but they count as lines in error messages.
    const Result result = run("# only a comment\n\nstart\nframe\n");
    EXPECT_EQ(result.exitStatus, Interpreter::exitOk);
}

TEST_F(SimTest, AFailedExpectationPrintsBothValuesAndStopsWithOne) {
    const Result result = run(R"sim(start
expect get Probe number 3
expect get Probe number 4
get Probe number
)sim");
    EXPECT_EQ(result.exitStatus, Interpreter::exitExpectFailed);
    // The 3 is the script line of the expectation that failed. The one before it held and printed
    // nothing, and the get after it did not run.
    EXPECT_THAT(result.lines, ElementsAre("loaded 0 Menu", "expect failed: 3: get Probe number = 3, expected 4"));
}

TEST_F(SimTest, ACommandThatCannotRunPrintsItsLineAndStopsWithTwo) {
    struct Case {
        std::string script;
        std::string error;  // the error line, or a start of it
    };
    const std::vector<Case> cases = {
        {"start\n\n# comment\nfly away\nframe", "error 4: unknown command \"fly\""},
        {"text \"open", "error 1: the quote opened at column 6 is not closed"},
        {"frame x", "error 1: the number of frames must be a number, not \"x\""},
        {"frame -1", "error 1: the number of frames cannot be negative"},
        {"frame 1 2", "error 1: usage: frame [N]"},
        {"dt 0", "error 1: the frame time must be above 0"},
        {"run -1", "error 1: the time to run cannot be negative"},
        {"run 1e30", "error 1: running 1e30 s at a frame time of 0.016666668 s is more frames than a script can run"},
        {"dt 1e-30\nrun 1", "error 2: running 1 s at a frame time of 1e-30 s is more frames"},
        {"frame 99999999999", "error 1: the number of frames is out of range: \"99999999999\""},
        {"seed -3", "error 1: the seed must be a number"},
        {"run inf", "error 1: the time to run must be a finite number, not \"inf\""},
        {"dt nan", "error 1: the frame time must be a finite number, not \"nan\""},
        {"input steer -nan", "error 1: the steering must be a finite number, not \"-nan\""},
        {"start\nset Probe speed nan", "error 2: Probe speed: expected a finite 32-bit float, not \"nan\""},
        {"start\nset Probe speed -infinity", "error 2: Probe speed: expected a finite 32-bit float"},
        {"setpref Currency lots", "error 1: a preference must be a number"},
        {"load 9", "error 1: no scene has build index 9 (the build list "},
        {"load 2", "error 1: build index 2 cannot be loaded: "},
        {"start\nget Rocket speed", "error 2: no component class \"Rocket\""},
        {"start\nget Canvas speed", "error 2: Canvas has no field \"speed\""},
        {"start\nget Probe#7 number", "error 2: there are fewer than 8 Probe components"},
        {"start\nget Probe#x number", "error 2: \"Probe#x\": expected TYPE#N"},
        {"get Slider value", "error 1: there is no Slider component"},
        {"get nobody.field", "error 1: no class-level field \"nobody.field\""},
        {"start\nset Probe number many", "error 2: Probe number: expected a 32-bit integer, not \"many\""},
        {"start\ncall Probe fly", "error 2: Probe has no method \"fly\""},
        {"start\ncall Probe add", "error 2: Probe.add takes int, not \"\""},
        {"start\ncall Probe hideSelf now", "error 2: Probe.hideSelf takes none, not \"now\""},
        {"start\nclick Nowhere", "error 2: no object at \"Nowhere\""},
        {"start\nclick Logic", "error 2: the object at \"Logic\" has no Button"},
        {"start\nclick \"Canvas/hidden button\"", "error 2: the button at \"Canvas/hidden button\" is not active"},
        {"start\ntext Logic", "error 2: the object at \"Logic\" has no Text"},
        {"start\nactive Nowhere", "error 2: no object at \"Nowhere\""},
        {"input throttle 1", "error 1: unknown input \"throttle\""},
        {"input steer 2", "error 1: the steering must be from -1 to 1"},
        {"input fire 2", "error 1: the fire input is 1 (held) or 0 (let go)"},
        {"start\ninput missile 1", "error 2: no active on-screen control \"missile button\" to press"},
        {"start\nhost Fly now", "error 2: the receiver \"HostMessageReceiver\" has no method \"Fly\""},
        {"host GetAndroidMsg now", "error 1: no receiver: no object has a ReciveAndroidMsgUtil"},
        {"expect frame 1", "error 1: expect needs a printing command, not \"frame\""},
        {"expect scene", "error 1: usage: expect QUERY... VALUE"},
        {"start\nexpect get Probe number", "error 2: usage: expect QUERY... VALUE"},
        {"expect-between frame 1 2", "error 1: expect-between needs a printing command, not \"frame\""},
        {"expect-between timescale", "error 1: usage: expect-between QUERY... LOW HIGH"},
        {"expect-between timescale 0 1 2", "error 1: expect-between needs as many words for LOW as for HIGH"},
        {"start\nexpect get Probe nothing 1", "error 2: Probe has no field \"nothing\""},
        {"scene now", "error 1: usage: scene"},
        {"screen 1280", "error 1: usage: screen W H [LEFT RIGHT]"},
        {"screen 1280 720 10", "error 1: usage: screen W H [LEFT RIGHT]: the insets come two together"},
        {"screen 0 720", "error 1: the width must be from 1 to 65536 pixels, not 0"},
        {"screen 1280 99999", "error 1: the height must be from 1 to 65536 pixels, not 99999"},
        {"screen 1280 720 -1 0", "error 1: the left inset must be from 0 to 65536 pixels, not -1"},
        {"screen 1280 720 wide 0", "error 1: the left inset must be a number, not \"wide\""},
        {"screen 100 100 60 40", "error 1: the insets (60 + 40) leave nothing of the width 100"},
        {"load 3\nrect Logic", "error 2: the object at \"Logic\" is on no canvas"},
        {"load 3\nrect HUD/nothing", "error 2: no object at \"HUD/nothing\""},
        {"offscreen now", "error 1: usage: offscreen"},
    };
    for (const Case& c : cases) {
        // Without a new game, a scene, a frame time or an input set by one case would carry over
        // into the next.
        startFresh();
        // The extra query would print a line of its own if the script went on after the error, so
        // finding the error last also shows that it stopped.
        const Result result = run(c.script + "\nscene\n");
        EXPECT_EQ(result.exitStatus, Interpreter::exitError) << c.script;
        // Must stop the test here, as back() on an empty vector is undefined.
        ASSERT_FALSE(result.lines.empty()) << c.script;
        EXPECT_THAT(result.lines.back(), testing::StartsWith(c.error)) << c.script;
    }
}

// ---- Screens ----

TEST_F(SimTest, RectPrintsScreenPixelsOfTheScreenSetFromTheNextFrameOn) {
    // The second rect repeats the first because a new screen takes effect only with the next
    // frame. After it the corner's 200 x 60 units are 300 x 90 pixels, its right edge 20 units
    // from the canvas edge: (1600 - 20) * 1.5 = 2370. The last rect is centred at x = (-975 +
    // 3525) / 2 = 1275, the middle of the safe part from 150 to 2400, not of the whole screen.
    const Result result = run(R"sim(load 3
rect HUD/corner
screen 2400 1080 150 0
rect HUD/corner
frame
rect HUD/corner
rect HUD
rect "HUD/hidden"
)sim");
    EXPECT_EQ(result.exitStatus, Interpreter::exitOk);
    // 20:9 shows a canvas of 1600 x 720 at 1.5 pixels each; the safe part starts at 100.
    EXPECT_THAT(result.lines, ElementsAre("loaded 3 Screens", "rect HUD/corner = 1060 640 1260 700",
                                          "rect HUD/corner = 1060 640 1260 700", "rect HUD/corner = 2070 960 2370 1050",
                                          "rect HUD = 150 0 2400 1080", "rect HUD/hidden = -975 -1710 3525 2790"));
}

// Only what draws counts: not a clear image, an empty text, an inactive object or a canvas switched off.
TEST_F(SimTest, OffscreenListsWhatDrawsPartlyOutsideTheSafeScreen) {
    // Each object that sticks out gets its own line, then comes the count, which is the value
    // expect compares. The wide label fits the (2400 - 150) / 1.5 = 1500 units of the second
    // screen, but not 1280 pixels with 30 kept free on the right. Each screen needs a frame before
    // the query to take effect.
    const Result result = run(R"sim(load 3
offscreen
screen 2400 1080 150 0
frame
expect offscreen 0
screen 1280 720 0 30
frame
offscreen
)sim");
    EXPECT_EQ(result.exitStatus, Interpreter::exitOk);
    EXPECT_THAT(result.lines, ElementsAre("loaded 3 Screens", "offscreen HUD/wide label", "offscreen = 1",
                                          "offscreen HUD/wide label", "offscreen = 1"));
}

TEST_F(SimTest, WithoutTheReceiverClassHostCallsHaveNoReceiver) {
    // Here the game has no such class at all. In the error cases above the class exists but no
    // object carries it, which gives a different message.
    startFresh(setUpFixtureGameWithoutReceiver);
    const Result result = run("host GetAndroidMsg x\n");
    EXPECT_EQ(result.exitStatus, Interpreter::exitError);
    EXPECT_THAT(result.lines, ElementsAre("error 1: no receiver: the game has no class ReciveAndroidMsgUtil"));
}

TEST_F(SimTest, ABrokenSceneNamesItsFileAndPlace) {
    const Result result = run("load 2\n");
    // The failure shows twice: first as an error log, then as the interpreter's own error, which
    // gives the path to the bad value inside the JSON file. The size is asserted because both
    // lines are indexed below.
    ASSERT_EQ(result.lines.size(), 2u);
    EXPECT_THAT(result.lines[0], HasSubstr("log error "));
    EXPECT_THAT(result.lines[1], HasSubstr("Broken.json: /objects/0/components/0/number: expected an integer"));
}

// ---- Commands ----

TEST_F(SimTest, TypeMeansTheFirstOnAnActiveObjectElseTheFirstAtAll) {
    // Probe#1 is the one on Logic, with number 3. Once hideSelf has made Logic inactive, no active
    // Probe is left: the count falls to 0 and plain Probe falls back to the first of all, Probe#0
    // with number 9.
    const Result result = run(R"sim(start
expect get Probe number 3
expect get Probe#0 number 9
expect get Probe#1 number 3
call Probe hideSelf
expect count Probe 0
expect get Probe number 9
expect active Logic false
)sim");
    EXPECT_EQ(result.exitStatus, Interpreter::exitOk) << testing::PrintToString(result.lines);
}

TEST_F(SimTest, ABareNameThatIsNoRootsFindsTheFirstObjectOfThatName) {
    // The raw string hands its backslashes on as they are and the script's quotes halve them, so
    // the expected value is the text as it is printed: a backslash and an n, not a line break.
    const Result result = run(R"sim(start
expect active "title text" true
expect text "title text" "two\\nlines \\\\ here"
expect active "hidden button" false
expect active Logic true
)sim");
    EXPECT_EQ(result.exitStatus, Interpreter::exitOk) << testing::PrintToString(result.lines);
    // A name with a slash is a path from a root. The play button lies under Canvas, so this finds
    // nothing, and the search by bare name does not step in.
    EXPECT_THAT(run("active \"play button/title text\"\n").lines.back(), "error 1: no object at \"play button/title text\"");
}

TEST_F(SimTest, SetWritesAtOnceAndGetReadsBack) {
    // No frame runs between a set and its expect, so each write must have landed already. In
    // quotes, \n stands for a real line break, which get prints escaped again.
    const Result result = run(R"sim(start
set Probe speed 0.5
expect get Probe speed 0.5
set Probe#0 number 12
expect get Probe#0 number 12
set Probe label "two\nlines"
get Probe label
set Probe.total 200
get Probe.total
set Text text "new title"
expect text "Canvas/title text" "new title"
)sim");
    EXPECT_EQ(result.exitStatus, Interpreter::exitOk) << testing::PrintToString(result.lines);
    EXPECT_THAT(result.lines, ElementsAre("loaded 0 Menu", "get Probe label = two\\nlines", "get Probe.total = 200"));
    // Looks at the C++ field itself, as set and get could agree with each other and still miss it.
    EXPECT_EQ(Probe::total, 200);
}

TEST_F(SimTest, ExpectComparesNumbersByValue) {
    // 200.0 and 2e2 both equal the printed 200, and 0.50 equals 0.5, also inside a list of
    // numbers. Words such as "missing" or "true" have to match as text.
    const Result result = run(R"sim(start
expect get Probe speed 200.0
expect get Probe speed 2e2
expect position Probe "0 0.50 150"
expect scene "0 Menu"
expect pref Missing missing
expect active Logic true
)sim");
    EXPECT_EQ(result.exitStatus, Interpreter::exitOk) << testing::PrintToString(result.lines);
}

TEST_F(SimTest, TheWordsAfterTheQueryAreTheValueQuotedOrNot) {
    // The query decides where the value begins: "get Probe.total" is complete after one word, "get
    // Probe label" after two, and the words left over are joined into the value. The host command
    // joins its message in the same way.
    const Result result = run(R"sim(start
expect scene 0 Menu
expect position Probe 0 0.5 150
expect get Probe.total 0
set Probe label two words
expect get Probe label two words
expect get Probe label "two words"
set Probe.total 7
expect get Probe.total 7
host GetAndroidMsg reward 1
expect get ReciveAndroidMsgUtil last reward 1
)sim");
    EXPECT_EQ(result.exitStatus, Interpreter::exitOk) << testing::PrintToString(result.lines);
}

TEST_F(SimTest, WholeNumbersCompareExactlyEvenWhereFloatsCannotTellThemApart) {
    // 16777217 is 2^24 + 1, the first whole number a 32-bit float cannot hold. Compared as floats
    // both values would be 16777216, and the last expectation would wrongly hold.
    const Result result = run(R"sim(start
set Probe number 16777217
expect get Probe number 16777217
expect get Probe number 16777216
)sim");
    EXPECT_EQ(result.exitStatus, Interpreter::exitExpectFailed);
    EXPECT_THAT(result.lines.back(), "expect failed: 4: get Probe number = 16777217, expected 16777216");
}

TEST_F(SimTest, ExpectBetweenChecksEveryNumberAgainstItsRange) {
    struct Case {
        std::string expectation;
        bool holds;
    };
    // The words after the query are split in half, first all the lows, then all the highs: "-1 0
    // 100 1 1 200" lets x run from -1 to 1, y from 0 to 1 and z from 100 to 200. Both ends belong
    // to the range, so 200 to 200 holds for 200. Too few numbers for the value is a failed
    // expectation, while an odd count of words is an error. With nan as a bound nothing holds.
    const std::vector<Case> cases = {
        {"expect-between get Probe speed 100 300", true},
        {"expect-between get Probe speed 200 200", true},
        {"expect-between get Probe speed 201 300", false},
        {"expect-between position Probe -1 0 100 1 1 200", true},
        {"expect-between position Probe \"-1 0 100\" \"1 1 200\"", true},
        {"expect-between position Probe -1 0 151 1 1 200", false},
        {"expect-between position Probe 0 100 1 200", false},  // two numbers for three
        {"expect-between scene 0 Menu 1 Menu", true},
        {"expect-between scene 0 Menu 1 Arena", false},  // words other than numbers must match
        {"expect-between get Probe speed nan nan", false},
    };
    for (const Case& c : cases) {
        startFresh();
        const Result result = run("start\n" + c.expectation + "\n");
        EXPECT_EQ(result.exitStatus, c.holds ? Interpreter::exitOk : Interpreter::exitExpectFailed) << c.expectation;
    }
    startFresh();
    EXPECT_THAT(run("start\nexpect-between get Probe speed 0 10\n").lines.back(),
                "expect failed: 2: get Probe speed = 200, expected from 0 to 10");
}

TEST_F(SimTest, CallRunsANamedMethodWithItsArgumentEvenOnAnInactiveObject) {
    // 3 + 4 = 7 on the active Probe, and 9 - 2 = 7 on Probe#0, whose object is inactive: a call
    // does not need an active object.
    const Result result = run(R"sim(start
call Probe add 4
expect get Probe number 7
call Probe#0 add -2
expect get Probe#0 number 7
)sim");
    EXPECT_EQ(result.exitStatus, Interpreter::exitOk) << testing::PrintToString(result.lines);
}

TEST_F(SimTest, HostCallsReachTheReceiverAtOnce) {
    // No frame runs in between, so the message must have arrived by the time the host command
    // returns.
    const Result result = run(R"sim(start
host GetAndroidMsg "reward 1"
expect get ReciveAndroidMsgUtil last "reward 1"
)sim");
    EXPECT_EQ(result.exitStatus, Interpreter::exitOk) << testing::PrintToString(result.lines);
}

TEST_F(SimTest, FramesFollowTheFrameTime) {
    // A bare "frame" is one frame, so this makes 1 + 4 = 5. The runs below go on with the same
    // engine, and its count keeps adding up.
    run("start\nframe\nframe 4\n");
    EXPECT_EQ(engine().frameCount(), 5u);
    EXPECT_EQ(interpreter().frameTime(), 1.0f / 60.0f);

    // 1 s at 0.05 s a frame is 20 frames, on top of the 5 before.
    run("dt 0.05\nrun 1\n");
    EXPECT_EQ(engine().frameCount(), 25u);
    // Neither time fills a frame of 0.05 s, yet each run makes one, 25 + 2 = 27; only "frame 0"
    // makes none. The frame time set earlier still holds in these later scripts.
    run("run 0\nrun 0.01\n");
    EXPECT_EQ(engine().frameCount(), 27u) << "run takes at least one frame";
    run("frame 0\n");
    EXPECT_EQ(engine().frameCount(), 27u);
    EXPECT_FLOAT_EQ(engine().unscaledDeltaTime(), 0.05f);
}

TEST_F(SimTest, TimeScaleIsPrinted) {
    const Result result = run("start\ncall Probe stopTime\ntimescale\n");
    EXPECT_THAT(result.lines, Contains("timescale = 0"));
}

// The determinism test compares it frame by frame (tests/game/Determinism.cmake covers the bodies).
TEST_F(SimTest, StateIsOneHashThatFollowsTheClassLevelFields) {
    const Result result = run("start\nstate\nset Probe.total 5\nstate\nset Probe.total 0\nstate\n");
    ASSERT_EQ(result.lines.size(), 4u);
    EXPECT_THAT(result.lines[1], testing::MatchesRegex("state = [0-9a-f]{16}"));
    EXPECT_NE(result.lines[2], result.lines[1]);
    EXPECT_EQ(result.lines[3], result.lines[1]) << "the same state hashes the same";
}

TEST_F(SimTest, InputHoldsTheSteering) {
    // The steering is set once and still there after three frames, so an input stays until the
    // script changes it.
    run("input steer -0.5\nframe 3\n");
    EXPECT_EQ(engine().input().steer, -0.5f);
}

TEST_F(SimTest, FireHoldsTheOnScreenFireButtonUntilLetGo) {
    // The press adds 1 to the number (3 + 1 = 4) and the release adds 10 (14). Repeating either
    // state must change nothing, or the numbers would go on rising.
    const Result result = run(R"sim(start
input fire 1
frame 3
input fire 1
get Probe number
input fire 0
get Probe number
input fire 0
get Probe number
)sim");
    EXPECT_EQ(result.exitStatus, Interpreter::exitOk);
    EXPECT_THAT(result.lines, ElementsAre("loaded 0 Menu", "get Probe number = 4", "get Probe number = 14",
                                          "get Probe number = 14"))
        << "pressed once however often it is held, released once";
}

TEST_F(SimTest, SeedRestartsTheRandomSource) {
    // A second source with the same seed tells what to expect; five equal draws out of a million
    // values are hardly chance.
    run("seed 7\n");
    engine::Random expected(7);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(engine().random().range(0, 1000000), expected.range(0, 1000000));
}

TEST_F(SimTest, NoSceneBeforeStart) {
    const Result result = run("scene\n");
    EXPECT_THAT(result.lines, ElementsAre("scene = none"));
}

TEST_F(SimTest, PreferencesLiveInTheGivenFileOrInAFreshOneEachRun) {
    // The two games share nothing but this file, so the second one can know the 750 only by
    // reading it.
    engine::TemporaryFolder folder("velostra-sim");
    const auto file = folder.path() / "preferences.json";
    startFresh(setUpFixtureGame, file);
    run("setpref Currency 750\n");
    startFresh(setUpFixtureGame, file);
    EXPECT_THAT(run("pref Currency\n").lines, ElementsAre("pref Currency = 750"));

    // Without a path each start gets a new preferences file, so the 5 does not reach the next
    // game.
    startFresh();
    run("setpref Currency 5\n");
    startFresh();
    EXPECT_THAT(run("pref Currency\n").lines, ElementsAre("pref Currency = missing"));
}

TEST_F(SimTest, ACorruptPreferencesFileIsReportedAsALogLine) {
    engine::TemporaryFolder folder("velostra-sim");
    const auto file = folder.path() / "preferences.json";
    // Has to be written before the start, when the engine reads it. The unnamed stream closes at
    // the end of the statement, so the text is on disk by then.
    std::ofstream(file) << "{ not json";
    startFresh(setUpFixtureGame, file);
    const Result result = run("pref Currency\n");
    ASSERT_EQ(result.lines.size(), 2u) << "the log line comes while the engine starts";
    EXPECT_THAT(result.lines[0], testing::StartsWith("log error "));
    EXPECT_THAT(result.lines[0], HasSubstr("preferences.json"));
    EXPECT_EQ(result.lines[1], "pref Currency = missing");
    // A second start from the same path prints no log line: the damage is reported once, and the
    // value is still missing.
    startFresh(setUpFixtureGame, file);
    EXPECT_THAT(run("pref Currency\n").lines, ElementsAre("pref Currency = missing"));
}

TEST_F(SimTest, AFloatArrayPreferencePrintsAsAList) {
    run("setpref Other 1\n");
    const float colour[] = {0.5f, 1, 0.25f};
    // Written through the engine, as setpref takes only a number. The other preference shows that
    // both kinds live side by side.
    engine().preferences().setFloatArray("Colour", colour);
    EXPECT_THAT(run("pref Colour\npref Other\n").lines, ElementsAre("pref Colour = [0.5, 1, 0.25]", "pref Other = 1"));
}

}  // namespace
}  // namespace simtest
