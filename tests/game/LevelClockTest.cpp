/*
 * Runs coinSystem in a tiny JSON scene and checks how its clock and coin count move frame by
 * frame. A test sets class-level fields, loads the scene through start, raises signal flags, steps
 * frames, then reads the count, the clock text and the state of objects. Making the engine resets
 * those shared fields, so the fixture makes it before the test body sets anything, and writes the
 * scene files before that. Default frames last 1/60 s, on which the worked times below rest.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "engine/Engine.hpp"
#include "engine/scene/Animator.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/coinSystem.hpp"
#include "game/signals/EnemySignals.hpp"
#include "game/signals/FrontendSignals.hpp"
#include "game/signals/PickupSignals.hpp"
#include "tests/game/MatchWorld.hpp"

namespace {

using game::coinSystem;
using gametest::MatchWorld;

// The clock and purse alone. The match display starts hidden, as the briefing panel hides it.
constexpr const char* purseScene = R"({"objects": [
  {"name": "KZ_GameplayCanvas", "children": [
    {"name": "gameplay items", "active": false, "children": [
      {"name": "time", "children": [{"name": "time value", "components": [{"type": "Text", "text": "scene"}]}]}]},
    {"name": "coins", "components": [{"type": "Animator", "enabled": false}]},
    {"name": "coin pop", "active": false, "components": [{"type": "animCoins_script"}]},
    {"name": "tiktik", "active": false}]},
  {"name": "purse", "components": [{"type": "coinSystem",
    "coinsText": "KZ_GameplayCanvas/coins", "tiktik": "KZ_GameplayCanvas/tiktik"}]}
]})";

class PurseTest : public testing::Test {
protected:
    // The engine is made (and the shared fields set to their start values) before each test body.
    PurseTest() : match(std::filesystem::path{}) {
        match.world().writeAsset("scenes/build.json", R"({"scenes": [{"name": "Purse", "file": "scenes/Purse.json"}]})");
        match.world().writeAsset("scenes/Purse.json", purseScene);
        match.engine();
    }

    // Only loads: no frame has run when it returns, so a test that needs the first update steps
    // one itself. The limit goes in before the load so that it is there when coinSystem is
    // created.
    void start(float timeLimit) {
        coinSystem::TotalTime = timeLimit;
        match.load(0);
    }

    std::string shownTime() {
        return match.object("KZ_GameplayCanvas/gameplay items/time/time value").getComponent<engine::Text>()->text;
    }
    bool animating() { return match.object("KZ_GameplayCanvas/coins").getComponent<engine::Animator>()->enabled(); }
    bool active(const char* path) { return match.object(path).activeInHierarchy(); }

    MatchWorld match;
};

TEST_F(PurseTest, CreationLeavesTheAttractSceneFlagDownAndSaysSo) {
    game::signals::mainmanuHandler::ismainmanu = true;
    start(200);
    EXPECT_FALSE(game::signals::mainmanuHandler::ismainmanu);
    EXPECT_NE(std::find(match.debugs().begin(), match.debugs().end(), "ismainmanu false here"), match.debugs().end());
}

TEST_F(PurseTest, StartsEveryMatchWithNoCoinsAndTheClockRunning) {
    coinSystem::currentNo_ofCoins = 900;
    coinSystem::timesUp = true;
    start(200);
    match.frames(1);
    EXPECT_EQ(coinSystem::currentNo_ofCoins, 0);
    EXPECT_FALSE(coinSystem::timesUp);
}

// 200 s less one frame of 1/60 s is 199.983, shown as 199 because the fraction is cut off, not
// rounded.
TEST_F(PurseTest, CountsDownInWholeSecondsToTheTimeUp) {
    start(200);
    match.frames(1);
    EXPECT_EQ(shownTime(), "199") << "found although the display was hidden at start";

    // Run to the warning: it starts when the display shows 10.
    while (!active("KZ_GameplayCanvas/tiktik")) match.frames(1);
    EXPECT_EQ(shownTime(), "10");
    EXPECT_FALSE(coinSystem::timesUp);

    while (!coinSystem::timesUp) match.frames(1);
    const std::string atTimeUp = shownTime();
    EXPECT_TRUE(atTimeUp == "1" || atTimeUp == "0") << atTimeUp;
    EXPECT_TRUE(active("KZ_GameplayCanvas/tiktik"));
}

TEST_F(PurseTest, ATimeLimitOfZeroIsUpAtTheFirstFrame) {
    start(0);
    match.frames(1);
    EXPECT_TRUE(coinSystem::timesUp);
    EXPECT_EQ(shownTime(), "0") << "-0.016 truncates toward zero";
}

// 0.5 s less 2 s leaves about -1.5, cut toward zero to -1. At time scale 0 nothing is subtracted,
// which is why the two floats can be compared for exact equality.
TEST_F(PurseTest, TheCountdownGoesOnBelowZeroAndStandsStillWithTime) {
    start(0.5f);
    match.run(2);
    EXPECT_EQ(shownTime(), "-1");
    match.engine().setTimeScale(0);
    const float frozen = match.component<coinSystem>().time;
    match.frames(30);
    EXPECT_EQ(match.component<coinSystem>().time, frozen);
}

// One row per flag that is paid and lowered in the same frame. The pointer lets one test body
// raise flags that live in different classes.
struct OneFrameFlag {
    const char* name;
    bool* flag;
    int pays;
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of its raw
// bytes.
void PrintTo(const OneFrameFlag& flag, std::ostream* out) { *out << flag.name; }

class PurseFlagTable : public PurseTest, public testing::WithParamInterface<OneFrameFlag> {};

// A bool cannot count, so the second raise is lost and one payment follows. The three extra frames
// would expose a flag left up, as it would pay again. The near-miss row expects 700 because that
// value is set here.
TEST_P(PurseFlagTable, TwoRaisesBetweenFramesPayOnce) {
    const OneFrameFlag& c = GetParam();
    coinSystem::currentNearMissValue = 700;
    start(200);
    match.frames(1);
    *c.flag = true;
    *c.flag = true;
    match.frames(1);
    EXPECT_EQ(coinSystem::currentNo_ofCoins, c.pays);
    EXPECT_FALSE(*c.flag);
    match.frames(3);
    EXPECT_EQ(coinSystem::currentNo_ofCoins, c.pays);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, PurseFlagTable,
    testing::Values(OneFrameFlag{"coin", &game::signals::coinsScript::coinhIt, 100},
                    OneFrameFlag{"rammedTrafficCar", &game::signals::turboDestroyTrigger::trafficCarDestroyed, 50},
                    OneFrameFlag{"nearMiss", &coinSystem::calculateNearMiss, 700}),
    [](const testing::TestParamInfo<OneFrameFlag>& info) { return std::string(info.param.name); });

// 2147483597 plus a coin's 100 would pass the largest int by 50, and signed overflow is undefined
// in C++. The second half tests the lower end, with 10 to spare and 2000 to take away.
TEST_F(PurseTest, TheCountStopsAtWhatItCanHoldRatherThanWrapping) {
    start(200);
    match.frames(1);
    coinSystem::currentNo_ofCoins = std::numeric_limits<int>::max() - 50;
    game::signals::coinsScript::coinhIt = true;
    match.frames(1);
    EXPECT_EQ(coinSystem::currentNo_ofCoins, std::numeric_limits<int>::max());

    coinSystem::currentNo_ofCoins = std::numeric_limits<int>::min() + 10;
    coinSystem::currentNearMissValue = -2000;  // nothing checks the sign of a near-miss value
    coinSystem::calculateNearMiss = true;
    match.frames(1);
    EXPECT_EQ(coinSystem::currentNo_ofCoins, std::numeric_limits<int>::min());
}

// Unlike the one-frame flags, this one is lowered by a timed call and not by its payment. The
// first frame pays 300; on the second the reset clears the flag before another payment, so the
// total stays 300.
TEST_F(PurseTest, AMonsterKillPaysForEveryFrameBeforeItsResetRuns) {
    start(200);
    match.frames(1);
    game::signals::monstorKillUpgrade_Script::isMonstorkill = true;
    match.frames(1);
    EXPECT_EQ(coinSystem::currentNo_ofCoins, 300);
    match.frames(1);
    EXPECT_FALSE(game::signals::monstorKillUpgrade_Script::isMonstorkill) << "the timed reset clears it";
    EXPECT_EQ(coinSystem::currentNo_ofCoins, 300);

    // With time standing still (paused, or the match over) the reset cannot come due; those frames
    // pay nothing, or a pause would pile up coins. Time running again pays and resets as before.
    match.engine().setTimeScale(0);
    game::signals::monstorKillUpgrade_Script::isMonstorkill = true;
    match.frames(3);
    EXPECT_EQ(coinSystem::currentNo_ofCoins, 300);
    match.engine().setTimeScale(1);
    match.frames(1);
    EXPECT_EQ(coinSystem::currentNo_ofCoins, 600);
    match.frames(1);
    EXPECT_EQ(coinSystem::currentNo_ofCoins, 600);
    EXPECT_FALSE(game::signals::monstorKillUpgrade_Script::isMonstorkill);
}

// The runs are 18 and 12 frames with one between, so the last check comes 31 frames, about 0.52 s,
// after the first coin but only 0.2 s after the second. A stop restarted by the second coin would
// still be pending.
TEST_F(PurseTest, ASecondCoinDoesNotLengthenTheCoinAnimation) {
    start(200);
    match.frames(1);
    game::signals::coinsScript::coinhIt = true;
    match.frames(1);
    EXPECT_TRUE(animating());
    match.run(0.3f);
    game::signals::coinsScript::coinhIt = true;
    match.frames(1);
    EXPECT_TRUE(animating());
    match.run(0.2f);
    EXPECT_FALSE(animating()) << "stopped by the first coin's timed stop";
    EXPECT_EQ(coinSystem::currentNo_ofCoins, 200);
}

// The first hide would fall due 0.2 s into the 0.4 s run, so a pop-up still shown after it proves
// that hide was dropped. The second falls due during the last 0.15 s.
TEST_F(PurseTest, TheCoinPopUpHidesHalfASecondAfterEachActivation) {
    start(200);
    engine::Object& pop = match.object("KZ_GameplayCanvas/coin pop");
    pop.setActive(true);
    match.run(0.3f);
    pop.setActive(false);  // hiding early drops its timed hide
    pop.setActive(true);
    match.run(0.4f);
    EXPECT_TRUE(pop.activeInHierarchy()) << "the first activation's hide was cancelled";
    match.run(0.15f);
    EXPECT_FALSE(pop.activeInHierarchy());
}

}  // namespace
