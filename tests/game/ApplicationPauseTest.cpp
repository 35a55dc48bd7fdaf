/*
 * Records a match that is paused from outside and resumed, then plays the file back in a second
 * world and expects the player to report no difference over the same number of frames. Both worlds
 * get the same level values first, and the recorder exists before the level loads, so the second
 * world needs no load call of its own.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/Engine.hpp"
#include "engine/TemporaryFolder.hpp"
#include "engine/replay/ReplayPlayer.hpp"
#include "engine/replay/ReplayRecorder.hpp"
#include "engine/ui/Button.hpp"
#include "game/signals/CoreSignals.hpp"
#include "tests/game/MatchWorld.hpp"

namespace {

constexpr float frameTime = 1.0f / 60.0f;

// Called for both worlds, because a replay can only match if it starts from the same values as the
// recording.
void setUpLevel() {
    game::signals::coinSystem::TotalTime = 200;
    game::signals::scoreManager::totalEnemyKillto_win = 8;
}

// The background pauses the match by a call no button records; the recording must hear of it, or its
// replay plays on where the match stood still.
TEST(ApplicationPauseReplay, AMatchPausedByTheBackgroundReplaysTheSame) {
    engine::TemporaryFolder folder("velostra-app-pause-replay");
    const std::filesystem::path file = folder.path() / "paused.replay";
    {
        gametest::MatchWorld match;
        setUpLevel();
        std::optional<engine::ReplayRecorder> recorder(std::in_place, match.engine(), file, 7, 1);
        match.load(1);
        for (int frame = 1; frame <= 240; ++frame) {
            // These calls come between recorded frames. Frames 100 to 139 run with the application
            // paused, and the click follows 40 frames after its return.
            if (frame == 100) match.engine().setApplicationPaused(true);
            if (frame == 140) match.engine().setApplicationPaused(false);
            if (frame == 180) match.object("GameplayHandler/PauseMenu/paused menu/buttons/resume button")
                                  .getComponent<engine::Button>()->click();
            float seconds = frameTime;
            recorder->beforeFrame(match.engine(), seconds);
            match.engine().frame(seconds);
            recorder->afterFrame(match.engine());
        }
        // The file must be finished before it is loaded below; a failed ASSERT leaves the test
        // here.
        ASSERT_TRUE(recorder->finish()) << recorder->problem();
        EXPECT_EQ(match.reportCount("PauseGame"), 1);
        EXPECT_EQ(match.engine().timeScale(), 1.0f) << "the resume button left the match paused";
    }

    gametest::MatchWorld replayed;
    setUpLevel();
    std::string problem;
    const auto recording = engine::Replay::load(file, problem);
    ASSERT_TRUE(recording) << problem;
    engine::ReplayPlayer player(*recording, file.string());
    EXPECT_TRUE(player.playAll(replayed.engine())) << player.problem();
    EXPECT_EQ(player.framesPlayed(), 240u);
}

}  // namespace
