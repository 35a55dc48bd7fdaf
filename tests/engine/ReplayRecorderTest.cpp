/*
 * Exercises recording a replay to disk: one that finishes, one that runs out of room, one
 * abandoned midway, one that cannot start, and one whose playback is stopped early. The fixture's
 * record() drives recorder and engine together, calling beforeFrame, frame and afterFrame in that
 * order until enough frames are played or afterFrame returns false. Tests then look at the folder
 * through files(), which needs recordings() to have created it. Where the recorder's destructor
 * matters, an inner block ends its life before the folder is examined.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/replay/ReplayPlayer.hpp"
#include "engine/replay/ReplayRecorder.hpp"
#include "tests/engine/EngineTestSupport.hpp"

namespace {

namespace fs = std::filesystem;

/// Files grow to at most `bytes` while it lives, as on a disk that fills: a write beyond fails
/// (EFBIG) instead of ending the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &was_);
        // The signal is ignored before the limit drops, because by default SIGXFSZ ends the
        // process; ignored, it lets the write return EFBIG. The destructor undoes the two steps in
        // reverse order.
        previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = was_;
        // Only the soft limit changes. The hard limit stays as it was, so the destructor may raise
        // the soft one again without privileges.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &was_);
        std::signal(SIGXFSZ, previousSignal_);
    }

private:
    rlimit was_{};
    void (*previousSignal_)(int) = nullptr;
};

class ReplayRecorderTest : public enginetest::EngineTest {
protected:
    /// Records up to `frames` frames, as a front end's loop does; how many it played.
    int record(engine::ReplayRecorder& recorder, int frames) {
        int played = 0;
        while (played < frames) {
            float seconds = 0.02f;
            recorder.beforeFrame(engine(), seconds);
            engine().frame(seconds);
            ++played;
            // The frame is counted before this check, so the result includes the frame after which
            // the recorder gave up.
            if (!recorder.afterFrame(engine())) break;
        }
        return played;
    }
    /// Everything in the recordings' folder.
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        // Throws if the folder does not exist. Entries come in no particular order, so a test
        // expecting several names would have to sort them.
        for (const auto& entry : fs::directory_iterator(recordings_)) names.push_back(entry.path().filename().string());
        return names;
    }
    static std::string read(const fs::path& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path recordings() {
        fs::create_directories(recordings_);
        return recordings_;
    }

private:
    fs::path recordings_ = folder() / "recordings";
};

TEST_F(ReplayRecorderTest, AFinishedRecordingIsWholeAndNothingElseIsLeft) {
    const fs::path file = recordings() / "match.replay";
    engine::ReplayRecorder recorder(engine(), file, 7, 0);
    EXPECT_FALSE(fs::exists(file)) << "nothing under the replay's name while it records";
    EXPECT_EQ(record(recorder, 30), 30);
    ASSERT_TRUE(recorder.finish()) << recorder.problem();
    EXPECT_EQ(files(), std::vector<std::string>{"match.replay"});
    const std::string text = read(file);
    EXPECT_EQ(text.rfind("velostra-replay 1\nseed 7\nscene 0\n", 0), 0u);
    EXPECT_TRUE(text.ends_with("\nend 30\n")) << text.substr(text.size() - 40);
}

TEST_F(ReplayRecorderTest, ADiskThatFillsStopsTheRecordingAndLeavesNoFileThatLooksWhole) {
    const fs::path file = recordings() / "match.replay";
    // The temporary stream closes at the end of this statement, so the old text is on disk before
    // the size limit applies.
    std::ofstream(file) << "an older recording\n";
    bool finished = true;
    std::string problem;
    int played = 0;
    {
        // Declared before the recorder and so destroyed after it: the recorder's destructor also
        // runs under the limit. The limit holds for the whole process, so results are copied out
        // and checked after the block.
        const FileSizeLimit limit(4096);
        engine::ReplayRecorder recorder(engine(), file, 7, 0);
        played = record(recorder, 100000);
        finished = recorder.finish();
        problem = recorder.problem();
    }
    EXPECT_LT(played, 100000) << "the loop goes on as if all were well";
    EXPECT_FALSE(finished);
    EXPECT_EQ(problem, "cannot write the replay " + file.string() + ": File too large");
    EXPECT_EQ(files(), std::vector<std::string>{"match.replay"}) << "no temporary file is left";
    EXPECT_EQ(read(file), "an older recording\n") << "what was there is kept";
}

TEST_F(ReplayRecorderTest, ARecordingNeverFinishedLeavesNothing) {
    {
        engine::ReplayRecorder recorder(engine(), recordings() / "match.replay", 7, 0);
        record(recorder, 5);
    }
    EXPECT_EQ(files(), std::vector<std::string>{});
}

TEST_F(ReplayRecorderTest, AFolderThatCannotBeWrittenIsSaidAtOnce) {
    EXPECT_THROW(engine::ReplayRecorder(engine(), folder() / "no such folder" / "match.replay", 7, 0),
                 std::runtime_error);
}

// A runner stopped by a signal stops a long replay between two frames, not at its end.
TEST_F(ReplayRecorderTest, APlaybackAskedToStopEndsBetweenFramesAgreeingSoFar) {
    writeScenes({{"Level", R"({"objects": []})"}});
    ASSERT_TRUE(engine().loadSceneNow(0));
    const fs::path file = recordings() / "match.replay";
    {
        engine::ReplayRecorder recorder(engine(), file, 7, 0);
        record(recorder, 30);
        ASSERT_TRUE(recorder.finish()) << recorder.problem();
    }
    std::string problem;
    const auto recording = engine::Replay::load(file, problem);
    ASSERT_TRUE(recording) << problem;
    engine::ReplayPlayer player(*recording, file.string());
    // Static, so the lambda can change it without a capture; it outlives the test, hence the reset
    // on the next line when tests are repeated in one process.
    static int asked;
    asked = 0;
    // Calls 1 to 10 return false and call 11 returns true, so with one question before each frame
    // exactly 10 of the 30 frames play. Being stopped is no disagreement: playAll still returns
    // true, and only finished() tells the difference.
    EXPECT_TRUE(player.playAll(engine(), [] { return ++asked > 10; })) << player.problem();
    EXPECT_EQ(player.framesPlayed(), 10u);
    EXPECT_FALSE(player.finished());
}

}  // namespace
