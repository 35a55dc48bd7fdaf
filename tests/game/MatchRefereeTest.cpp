/*
 * Drives scoreManager through wins and losses in a scene holding little more than its screens, a
 * car and a message sender. Tests raise the kill, health and time-up flags; the referee reads them
 * on the next frame, schedules the end of the match one second ahead, and that end stops time,
 * swaps the screens and reports to the recording host. Many cases check that several ends falling
 * due still finish the match once. Kill counts, flags and the target are class-level fields, so it
 * matters whether a test sets them before or after the scene loads.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/coinSystem.hpp"
#include "game/core/scoreManager.hpp"
#include "game/signals/EnemySignals.hpp"
#include "game/signals/FrontendSignals.hpp"
#include "tests/game/MatchWorld.hpp"

namespace {

using game::coinSystem;
using game::scoreManager;
using gametest::MatchWorld;

// The referee alone: its screens, a player car and a sender to report through.
constexpr const char* refereeScene = R"({"objects": [
  {"name": "sender", "components": [{"type": "SendMsgAndroidUtil"}]},
  {"name": "KZ_GameplayCanvas", "children": [
    {"name": "kills", "components": [{"type": "Text", "text": "scene text"}]}]},
  {"name": "win screen", "active": true},
  {"name": "lose screen", "active": true},
  {"name": "car", "tag": "Player"},
  {"name": "referee", "components": [{"type": "scoreManager",
    "enemyKilled": "KZ_GameplayCanvas/kills", "gameplay_canvas": "KZ_GameplayCanvas",
    "gamewinn_canvas": "win screen", "gameOver_canvas": "lose screen"}]}
]})";

class RefereeTest : public testing::Test {
protected:
    RefereeTest() : match(std::filesystem::path{}) {
        match.world().writeAsset("scenes/build.json",
                                 R"({"scenes": [{"name": "Referee", "file": "scenes/Referee.json"}]})");
        match.world().writeAsset("scenes/Referee.json", refereeScene);
        // Loading here puts each test body after the referee's creation but before its first
        // frame, so values set in the body are not wiped by the match start.
        match.load(0);
    }

    void kill() { game::signals::enemyCar_helth::enemyDestroyed = true; }
    std::string killText() { return match.object("KZ_GameplayCanvas/kills").getComponent<engine::Text>()->text; }
    bool active(const char* path) { return match.object(path).activeInHierarchy(); }
    // The fallback of -1 tells a key that was never stored from a stored 0.
    int preference(const std::string& key) { return match.engine().preferences().getInt(key, -1); }

    MatchWorld match;
};

TEST_F(RefereeTest, CreationShowsTheMatchScreenAndLetsTimeRun) {
    EXPECT_TRUE(active("KZ_GameplayCanvas"));
    EXPECT_FALSE(active("win screen"));
    EXPECT_FALSE(active("lose screen"));
    EXPECT_EQ(match.engine().timeScale(), 1.0f);
    EXPECT_FALSE(coinSystem::timesUp);
}

TEST_F(RefereeTest, CountsOneKillPerFrameAndShowsTheCount) {
    scoreManager::totalEnemyKillto_win = 8;
    match.frames(1);
    EXPECT_EQ(killText(), "scene text") << "the count is written only when a kill is counted";

    kill();
    kill();  // a second signal before the referee looks is the same kill
    match.frames(1);
    EXPECT_EQ(scoreManager::enemyKilled_value, 1);
    EXPECT_EQ(killText(), "1");
    EXPECT_FALSE(game::signals::enemyCar_helth::enemyDestroyed);

    kill();
    match.frames(1);
    EXPECT_EQ(scoreManager::enemyKilled_value, 2);
    EXPECT_EQ(killText(), "2");
}

// The second kill makes the count equal the target and schedules the win. Checks fall at 57 frames
// (0.95 s), still undecided, and at 63 (1.05 s), when 1000 + 350 coins are banked. The last run
// passes with time stopped and must add no second report.
TEST_F(RefereeTest, TheKillThatReachesTheTargetWinsOneSecondLater) {
    scoreManager::totalEnemyKillto_win = 2;
    game::signals::KZ_MainMenuHandler::levelNO = 4;
    coinSystem::currentNo_ofCoins = 350;
    match.engine().preferences().setInt("Currency", 1000);
    kill();
    match.frames(1);
    kill();
    match.frames(1);
    EXPECT_EQ(scoreManager::enemyKilled_value, 0) << "set to 0 as soon as the win is scheduled";
    EXPECT_EQ(killText(), "2");

    match.run(0.95f);
    EXPECT_FALSE(scoreManager::isGamewin);
    match.run(0.1f);
    EXPECT_TRUE(scoreManager::isGamewin);
    EXPECT_EQ(match.engine().timeScale(), 0.0f);
    EXPECT_FALSE(active("car"));
    EXPECT_FALSE(active("KZ_GameplayCanvas"));
    EXPECT_TRUE(active("win screen"));
    EXPECT_TRUE(match.component<scoreManager>().runOnetime_condition);
    EXPECT_EQ(preference("Currency"), 1350);
    EXPECT_EQ(preference("level 4 complete"), 1);
    EXPECT_EQ(match.host.reports, std::vector<std::string>{"OpenGameWinn"});

    match.run(3);
    EXPECT_EQ(match.reportCount("OpenGameWinn"), 1);
}

// The win needs the count to equal the target, not merely reach beyond it: 5 becomes 6 against a
// target of 3. The 5 is set after the load, which would have cleared it.
TEST_F(RefereeTest, ACountAlreadyPastTheTargetNeverWins) {
    scoreManager::totalEnemyKillto_win = 3;
    scoreManager::enemyKilled_value = 5;  // left over from an abandoned match
    kill();
    match.run(3);
    EXPECT_FALSE(scoreManager::isGamewin);
    EXPECT_EQ(scoreManager::enemyKilled_value, 6);
}

// A plain TEST, because RefereeTest loads in its constructor and the leftovers must be in place
// before the load. They are also set after the engine is made, since making it resets them. Had
// the 12 survived, eight kills would give 20, past the target of 8, and no win would come.
TEST(RefereeMatchStart, WhatAnAbandonedMatchLeftDoesNotDecideTheNext) {
    MatchWorld match(std::filesystem::path{});
    match.world().writeAsset("scenes/build.json", R"({"scenes": [{"name": "Referee", "file": "scenes/Referee.json"}]})");
    match.world().writeAsset("scenes/Referee.json", refereeScene);
    match.engine();
    // Left by a match abandoned past this level's target, with its health just run out.
    scoreManager::enemyKilled_value = 12;
    scoreManager::isPlayerHealthEnded = true;
    scoreManager::totalEnemyKillto_win = 8;
    match.load(0);
    EXPECT_EQ(scoreManager::enemyKilled_value, 0);
    EXPECT_FALSE(scoreManager::isPlayerHealthEnded);
    match.run(2);
    EXPECT_FALSE(scoreManager::isgameover);
    for (int kill = 0; kill < 8; ++kill) {
        game::signals::enemyCar_helth::enemyDestroyed = true;
        match.frames(1);
    }
    match.run(1.1f);
    EXPECT_TRUE(scoreManager::isGamewin);
}

// No kill is needed: the starting count of 0 already equals the target on the first frame.
TEST_F(RefereeTest, AKillTargetOfZeroWinsAfterTheFirstSecond) {
    scoreManager::totalEnemyKillto_win = 0;
    match.run(1.1f);
    EXPECT_TRUE(scoreManager::isGamewin);
    EXPECT_EQ(match.reportCount("OpenGameWinn"), 1);
}

struct CompletionCase {
    const char* name;
    int level;
    int coins;
    int currencyAfter;
    const char* key;  // null: no completion key at all
};
void PrintTo(const CompletionCase& completion, std::ostream* out) { *out << completion.name; }

class RefereeWinTable : public RefereeTest, public testing::WithParamInterface<CompletionCase> {};

// Starting from 500, the coins are simply added, so -1000 leaves a debt of -500. The target of 0
// brings the win without kills.
TEST_P(RefereeWinTable, BanksTheCoinsAndMarksOnlyLevelsOneToNine) {
    const CompletionCase& c = GetParam();
    scoreManager::totalEnemyKillto_win = 0;
    game::signals::KZ_MainMenuHandler::levelNO = c.level;
    coinSystem::currentNo_ofCoins = c.coins;
    match.engine().preferences().setInt("Currency", 500);
    match.run(1.1f);
    ASSERT_TRUE(scoreManager::isGamewin);
    EXPECT_EQ(preference("Currency"), c.currencyAfter);
    // Looks one number past each end of levels 1 to 10, so a key written for a wrong level shows
    // up. The null test comes first because comparing a std::string with a null pointer is
    // undefined.
    for (int level = 0; level <= 11; ++level) {
        const std::string key = "level " + std::to_string(level) + " complete";
        EXPECT_EQ(match.engine().preferences().hasKey(key), c.key && key == c.key) << key;
    }
    EXPECT_EQ(match.reportCount("OpenGameWinn"), 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, RefereeWinTable,
                         testing::Values(CompletionCase{"first", 1, 0, 500, "level 1 complete"},
                                         CompletionCase{"ninth", 9, 200, 700, "level 9 complete"},
                                         CompletionCase{"last", 10, 300, 800, nullptr},
                                         CompletionCase{"noLaunch", 0, 0, 500, nullptr},
                                         CompletionCase{"coinsBelowZero", 5, -1000, -500, "level 5 complete"}),
                         [](const testing::TestParamInfo<CompletionCase>& info) { return std::string(info.param.name); });

// Half a second in, the loss is only scheduled, yet the kill count is already back to 0. Both
// causes stay raised meanwhile, and still one report may come out.
TEST_F(RefereeTest, HealthAndTimeRunningOutTogetherReportTheGameOverOnce) {
    scoreManager::totalEnemyKillto_win = 50;
    scoreManager::enemyKilled_value = 3;
    scoreManager::isPlayerHealthEnded = true;
    coinSystem::timesUp = true;
    match.frames(30);
    EXPECT_EQ(scoreManager::enemyKilled_value, 0);
    EXPECT_FALSE(scoreManager::isgameover);

    match.run(1);
    EXPECT_TRUE(scoreManager::isgameover);
    EXPECT_FALSE(scoreManager::isPlayerHealthEnded);
    EXPECT_TRUE(coinSystem::timesUp) << "only a scene start or a restart clears the time-up";
    EXPECT_EQ(match.engine().timeScale(), 0.0f);
    EXPECT_FALSE(active("car"));
    EXPECT_FALSE(active("KZ_GameplayCanvas"));
    EXPECT_FALSE(active("win screen"));
    EXPECT_TRUE(active("lose screen"));

    match.run(5);
    EXPECT_EQ(match.host.reports, std::vector<std::string>{"OpenGameOver"});
}

// The six calls fall due between about 1.02 and 1.1 s. Six short frames make 0.1 s, so the tenth
// long frame spans 1.0 to 1.1 s and meets them together.
TEST_F(RefereeTest, GameOversFallingDueInOneLongFrameRunOnce) {
    scoreManager::totalEnemyKillto_win = 50;
    scoreManager::isPlayerHealthEnded = true;
    match.frames(6);  // six game overs pending, a frame apart
    match.frames(12, 0.1f);
    EXPECT_TRUE(scoreManager::isgameover);
    EXPECT_EQ(match.host.reports, std::vector<std::string>{"OpenGameOver"});
}

// Both ends are scheduled in the same frame, and the win must take effect first and shut the loss
// out, whose screen and report would otherwise follow.
TEST_F(RefereeTest, AWinAndALossDueInTheSameFrameEndTheMatchOnce) {
    scoreManager::totalEnemyKillto_win = 1;
    game::signals::KZ_MainMenuHandler::levelNO = 3;
    kill();
    scoreManager::isPlayerHealthEnded = true;
    match.run(1.1f);
    EXPECT_TRUE(scoreManager::isGamewin);
    EXPECT_FALSE(scoreManager::isgameover);
    EXPECT_TRUE(active("win screen"));
    EXPECT_FALSE(active("lose screen"));
    EXPECT_EQ(match.host.reports, std::vector<std::string>{"OpenGameWinn"});
}

// Wins scheduled on the frames before the first one ran are still waiting when time stops. Letting
// time run again makes them due, and each would bank the 100 coins again if the finished match did
// not block it.
TEST_F(RefereeTest, EndsStillPendingWhenTimeRunsAgainDoNothing) {
    scoreManager::totalEnemyKillto_win = 0;  // a win scheduled every frame
    coinSystem::currentNo_ofCoins = 100;
    match.engine().preferences().setInt("Currency", 0);
    match.run(1.1f);
    ASSERT_TRUE(scoreManager::isGamewin);
    coinSystem::timesUp = true;
    match.engine().setTimeScale(1);
    match.run(2);
    EXPECT_EQ(preference("Currency"), 100) << "banked once";
    EXPECT_FALSE(scoreManager::isgameover);
    EXPECT_EQ(match.host.reports, std::vector<std::string>{"OpenGameWinn"});
}

// The time-up flag stays raised after the game over, so a referee that kept scheduling would add a
// call on each of the 600 stopped frames, none of which could come due.
TEST_F(RefereeTest, AStandingTimeUpDoesNotPileUpCallsWhileTimeStandsStill) {
    scoreManager::totalEnemyKillto_win = 50;
    coinSystem::timesUp = true;
    match.run(1.5f);
    ASSERT_TRUE(scoreManager::isgameover);
    const std::size_t pending = match.engine().scheduler().size();
    match.run(10);
    EXPECT_EQ(match.engine().scheduler().size(), pending);
}

// The end of a match hides the car, so it must also cope with one that is already inactive.
TEST_F(RefereeTest, WithoutAPlayerCarTheEndStillRuns) {
    match.object("car").setActive(false);
    scoreManager::totalEnemyKillto_win = 50;
    scoreManager::isPlayerHealthEnded = true;
    match.run(1.1f);
    EXPECT_TRUE(scoreManager::isgameover);
    EXPECT_EQ(match.reportCount("OpenGameOver"), 1);
}

}  // namespace
