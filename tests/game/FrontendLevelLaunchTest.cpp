/*
 * Checks what a level button does: it writes the match parameters, stores the car on show as the
 * selected one, puts up the loading screen and starts loading a gameplay scene. The parameters are
 * static values that must outlive the menu scene, and some levels leave part of them as an earlier
 * launch set them. A table gives the expected values for ten levels, and further tests follow the
 * loading bar, the spread of scenes, the inherited enemy roster and a run without a host.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

#include "FrontendFixture.hpp"
#include "engine/ui/Slider.hpp"
#include "game/frontend/KZ_MainMenuHandler.hpp"
#include "game/signals/CoreSignals.hpp"
#include "game/signals/EnemySignals.hpp"
#include "game/signals/PickupSignals.hpp"
#include "game/signals/PlayerSignals.hpp"

namespace {

using frontendtest::FrontendEngine;
using game::KZ_MainMenuHandler;
using testing::ElementsAre;

// One row of expected results. The report text is also the name of the menu method that launches
// the level, so a row is enough to start it.
struct Level {
    int number;
    const char* report;
    float timeLimit;
    int killTarget;
    std::optional<int> enemyKinds;  // empty: the launch keeps the last value
    // One number serves for turbos, missiles and mkills, since a launch sets all three upgrade
    // allowances alike.
    int allowance;
    bool clearsCoins;
};
void PrintTo(const Level& level, std::ostream* out) { *out << level.report; }

// The level table as the game's description gives it.
const Level levels[] = {
    {1, "Level1", 200, 8, 1, 1, true},     {2, "Level02", 200, 8, 2, 2, true},
    {3, "Level03", 104, 10, {}, 3, true},  {4, "Level04", 100, 15, {}, 3, false},
    {5, "Level05", 100, 15, {}, 3, false}, {6, "Level06", 100, 18, {}, 3, false},
    {7, "Level07", 100, 20, {}, 3, false}, {8, "Level08", 100, 20, {}, 3, false},
    {9, "Level09", 100, 22, {}, 3, false}, {10, "Level10", 100, 25, {}, 3, false},
};

class LevelLaunch : public testing::TestWithParam<Level> {
protected:
    // One frame lets the menu start, and its reports are then taken so that tests see only those
    // of the launch.
    void SetUp() override {
        game.start();
        game.frames(1);
        game.takeReports();
    }
    KZ_MainMenuHandler& menu() { return *game.engine().findComponent<KZ_MainMenuHandler>(); }
    // Calls the menu method by name, so a name with no method behind it would show up in the
    // checks and not when compiling.
    void launch(const std::string& operation) { game.object("menu").sendMessage(operation); }

    FrontendEngine game;
};

TEST_P(LevelLaunch, WritesTheLevelsParametersAndStartsLoadingItsScene) {
    const Level level = GetParam();
    // The values 6 and 77 are ones no row would write, so a kept value can be told from a written
    // one: Level03 must leave 6 enemy kinds, and Level04 must leave 77 coins.
    game::signals::gameManager::gm_no_enemies = 6;
    game::signals::coinSystem::currentNo_ofCoins = 77;
    game::signals::carConfigs::isManu = true;
    // The title menu is shown at this point, so naming it closes it and opens the garage. Moving
    // one car on puts car 1 on show, which differs from the default 0 and makes the stored
    // selection visible.
    menu().EnableMenu("main manue");  // the garage, where the level buttons are
    menu().PositiveCarIndex();
    game.takeReports();

    launch(level.report);

    EXPECT_THAT(game.takeReports(), ElementsAre(std::string("Click") + level.report));
    EXPECT_EQ(KZ_MainMenuHandler::levelNO, level.number);
    EXPECT_EQ(game::signals::coinSystem::TotalTime, level.timeLimit);
    EXPECT_EQ(game::signals::scoreManager::totalEnemyKillto_win, level.killTarget);
    EXPECT_EQ(game::signals::gameManager::gm_no_enemies, level.enemyKinds.value_or(6));
    EXPECT_EQ(KZ_MainMenuHandler::noOfTurboUpgrades, level.allowance);
    EXPECT_EQ(KZ_MainMenuHandler::noOfMesileUpgrades, level.allowance);
    EXPECT_EQ(KZ_MainMenuHandler::noOfMkillUpgrades, level.allowance);
    EXPECT_EQ(game::signals::upgradeSpawner::turboSpawntime, 80);
    EXPECT_EQ(game::signals::upgradeSpawner::mesileSpawnTime, 70);
    EXPECT_EQ(game::signals::upgradeSpawner::mkill_spawnTime, 100);
    EXPECT_EQ(game::signals::coinSystem::currentNo_ofCoins, level.clearsCoins ? 0 : 77);
    EXPECT_FALSE(game::signals::carConfigs::isManu);
    // The car on show becomes the selected car, owned or not.
    EXPECT_EQ(game.pref("SelectedPlayerCarIndex"), 1);
    EXPECT_FALSE(game.active("Slider/level slider"));
    EXPECT_TRUE(game.active("loading screen"));
    // The loading screen takes the place of the garage's screens.
    for (const char* hidden : {"car selection", "Slider"}) EXPECT_FALSE(game.active(hidden)) << hidden;

    ASSERT_NE(menu().async, nullptr);
    // The index is copied now because the menu and its load handle belong to the scene that is
    // about to be replaced.
    const int scene = menu().async->buildIndex;
    // Level 1 has a fixed scene, while the others draw one from 2 to 4, so only the range can be
    // checked.
    if (level.number == 1) {
        EXPECT_EQ(scene, 1);
    } else {
        EXPECT_GE(scene, 2);
        EXPECT_LE(scene, 4);
    }
    game.frames(5);
    EXPECT_EQ(game.engine().activeSceneIndex(), scene);
    // The match parameters outlive the menu scene.
    EXPECT_EQ(KZ_MainMenuHandler::levelNO, level.number);
}

INSTANTIATE_TEST_SUITE_P(AllLevels, LevelLaunch, testing::ValuesIn(levels),
                         [](const auto& info) { return std::string(info.param.report); });

// A plain test on the parameterised fixture: it runs once, has no row and must not call
// GetParam().
TEST_F(LevelLaunch, TheLoadingBarFollowsTheLoad) {
    launch("Level04");
    // The load advances at the end of each frame; the menu shows where it stood in its next frame,
    // for as long as the menu scene is there to show it.
    std::vector<float> shown;
    // The limit of ten frames makes a load that hangs fail the test instead of running for ever.
    for (int frame = 0; frame < 10 && game.engine().activeSceneIndex() == 0; ++frame) {
        game.frames(1);
        if (game.engine().activeSceneIndex() == 0)
            shown.push_back(game.object("loading screen/bar").getComponent<engine::Slider>()->value);
    }
    EXPECT_NE(game.engine().activeSceneIndex(), 0) << "the level was loaded";
    // With fewer than two readings the loop below would compare nothing and pass.
    ASSERT_GE(shown.size(), 2u);
    for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_GT(shown[i], shown[i - 1]) << "frame " << i;
}

TEST_F(LevelLaunch, LevelOneAlwaysPlaysSceneOneAndTheOthersSpreadOverTwoToFour) {
    std::map<int, int> levelOneScenes, otherScenes;
    // No frame runs between the launches, so the menu scene is still there for the next one, and
    // async holds the load started last.
    for (int launchCount = 0; launchCount < 300; ++launchCount) {
        launch("Level1");
        ++levelOneScenes[menu().async->buildIndex];
        // The index runs from 1 to 9, so Level02 to Level10 take turns: count 0 gives Level02,
        // count 8 gives Level10 and count 9 starts over.
        launch(levels[1 + launchCount % 9].report);
        ++otherScenes[menu().async->buildIndex];
    }
    EXPECT_EQ(levelOneScenes, (std::map<int, int>{{1, 300}}));
    ASSERT_EQ(otherScenes.size(), 3u);
    for (int scene = 2; scene <= 4; ++scene) {
        // Three equally likely scenes give about 100 of 300 each with a standard deviation near 8,
        // so bounds 30 away leave room for chance but catch a lopsided draw.
        EXPECT_GT(otherScenes[scene], 70) << "scene " << scene;
        EXPECT_LT(otherScenes[scene], 130) << "scene " << scene;
    }
}

TEST_F(LevelLaunch, LaterLevelsInheritTheEnemyRosterOfTheLastLevelOneOrTwo) {
    EXPECT_EQ(game::signals::gameManager::gm_no_enemies, 0);  // a fresh process
    launch("Level03");
    EXPECT_EQ(game::signals::gameManager::gm_no_enemies, 0);
    // Level02 writes 2 and Level07 leaves it alone; the next pair does the same with 1, so the
    // value follows the latest writer and not the highest level.
    launch("Level02");
    launch("Level07");
    EXPECT_EQ(game::signals::gameManager::gm_no_enemies, 2);
    launch("Level1");
    launch("Level10");
    EXPECT_EQ(game::signals::gameManager::gm_no_enemies, 1);
}

TEST_F(LevelLaunch, RunsUnchangedWithoutAHostApplication) {
    // A separate engine is needed because the host must be unavailable before the menu starts, and
    // the fixture's own menu is already running.
    FrontendEngine offline;
    offline.host.available = false;
    offline.start();
    offline.frames(1);
    offline.object("menu").sendMessage("Level05");
    EXPECT_TRUE(offline.host.reports.empty());
    EXPECT_EQ(KZ_MainMenuHandler::levelNO, 5);
    EXPECT_TRUE(offline.active("loading screen"));
    offline.frames(5);
    EXPECT_GE(offline.engine().activeSceneIndex(), 2);
}

}  // namespace
