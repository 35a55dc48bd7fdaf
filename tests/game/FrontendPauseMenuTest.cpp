/*
 * Runs a small match scene and checks the pause menu's work in it: pausing and resuming, the
 * options panel, the music setting, the camera button and the three ways out of the match. Tests
 * call the component methods directly, then read the scene objects, the preferences, the reports
 * sent to the host and the static match state. The match is scene 1, and leaving for the menu or
 * the level list goes to scene 0. Static members don't belong to a scene or a fixture, so tests
 * set the ones they depend on. Scene changes wait for the end of the frame, so the effects of an
 * exit are checked first and the new scene only after another frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrontendFixture.hpp"
#include "engine/audio/AudioSource.hpp"
#include "game/core/KZ_GamePlayHandler.hpp"
#include "game/core/coinSystem.hpp"
#include "game/core/scoreManager.hpp"
#include "game/frontend/KZ_OptionsHandler.hpp"
#include "game/player/CarCamera.hpp"
#include "game/signals/PickupSignals.hpp"

namespace {

using frontendtest::FrontendEngine;
using game::KZ_OptionsHandler;
using testing::ElementsAre;

// A match with the gameplay handler and its music, the referee, the pause menu and other sounds.
const char* const matchScene = R"({"objects": [
  {"template": "HostLink"},
  {"name": "GameplayHandler", "components": [
     {"type": "KZ_GamePlayHandler"},
     {"type": "scoreManager", "gameplay_canvas": "hud", "gamewinn_canvas": "win", "gameOver_canvas": "over"},
     {"type": "coinSystem"}],
   "children": [{"name": "background music",
                 "components": [{"type": "AudioSource", "clip": "gameplay music 2", "loop": true, "volume": 0.35}]}]},
  {"name": "pause", "components": [{"type": "KZ_OptionsHandler",
      "pausedMenu": "pause/menu", "pausedButtons": "pause/menu/buttons", "optionsMenu": "pause/menu/options",
      "turnON": "pause/menu/options/on", "turnOFF": "pause/menu/options/off",
      "backgroundMusic": "GameplayHandler/background music",
      "loadingScreen": "loading 1", "loadingScreen2": "loading 2", "laodingScreen3": "loading 3"}],
   "children": [{"name": "menu", "active": false, "children": [
     {"name": "buttons"}, {"name": "options", "active": false, "children": [{"name": "on"}, {"name": "off"}]}]}]},
  {"name": "engine sound", "components": [{"type": "AudioSource", "clip": "engine", "loop": true}]},
  {"name": "parked horn", "active": false, "components": [{"type": "AudioSource", "clip": "engine"}]},
  {"name": "chase camera", "components": [{"type": "CarCamera"}]},
  {"name": "hud"}, {"name": "win", "active": false}, {"name": "over", "active": false},
  {"name": "loading 1", "active": false}, {"name": "loading 2", "active": false}, {"name": "loading 3", "active": false}
]})";

// Written out as templates/HostLink.json, the template that the first object of matchScene refers
// to.
constexpr std::string_view hostLink = R"({"name": "SendMsgAndroidUtil", "components": [{"type": "SendMsgAndroidUtil"}]})";

class PauseMenu : public testing::Test {
protected:
    // All of this happens before start(), so a test can still replace a value in its own body. The
    // music test sets "musickey" to 0 that way, and the won match sets the kill target to 0.
    PauseMenu() : game({"", matchScene}) {
        game.write("templates/HostLink.json", std::string(hostLink));
        game::scoreManager::totalEnemyKillto_win = 8;  // no win on the first frame
        game.setPref("firstRun", 1);
        game.setPref("musickey", 1);
    }
    // Taking the reports here throws away those made while the match starts, so later ElementsAre
    // checks see only what the test itself caused. A test interested in the starting reports has
    // to call game.start() directly.
    void start() {
        game.start(1);
        game.frames(1);
        game.takeReports();
    }
    // Looked up again on each call and dereferenced unchecked, so it may be used only while the
    // match scene is loaded.
    KZ_OptionsHandler& pause() { return *game.engine().findComponent<KZ_OptionsHandler>(); }
    game::KZ_GamePlayHandler& handler() { return *game.engine().findComponent<game::KZ_GamePlayHandler>(); }
    engine::AudioSource& sound(const std::string& path) { return *game.object(path).getComponent<engine::AudioSource>(); }
    // The second source isn't written in matchScene; it turns up under the handler once the match
    // runs. Call this only after start().
    std::vector<engine::AudioSource*> music() {
        return {&sound("GameplayHandler/background music"), &sound("GameplayHandler/GamePlay Soundtrack")};
    }

    FrontendEngine game;
};

TEST_F(PauseMenu, ReportsTheSceneItStartsIn) {
    game.start(1);
    game.frames(1);
    EXPECT_THAT(game.host.reports, testing::Contains("Load1"));
}

TEST_F(PauseMenu, PausingReportsHereFirstThenTheHandlersReport) {
    start();
    // Pausing goes in through the gameplay handler, which brings up this menu as well. ElementsAre
    // fixes the order of the two reports, not just their presence.
    handler().Paused();
    EXPECT_THAT(game.takeReports(), ElementsAre("ClickOnPaused", "PauseGame"));
    pause().ResumeGame();
    EXPECT_THAT(game.takeReports(), ElementsAre("ContinueGame"));
}

TEST_F(PauseMenu, PausingStopsTimeAndLowersTheMusicResumingRestoresBoth) {
    start();
    // 0.8 differs from both volumes expected later. Each music source goes from 0.8 to 0.1 on
    // pausing and then to 0.35 on resuming, so resuming doesn't bring back the volume heard just
    // before the pause.
    for (engine::AudioSource* source : music()) source->volume = 0.8f;
    handler().Paused();
    EXPECT_TRUE(game.active("pause/menu"));
    EXPECT_TRUE(game.active("pause/menu/buttons"));
    EXPECT_EQ(game.engine().timeScale(), 0);
    // Music stays audible at a low volume, while other playing sounds, such as the engine, are
    // muted outright.
    for (engine::AudioSource* source : music()) {
        EXPECT_FLOAT_EQ(source->volume, 0.1f) << source->object().name();
        EXPECT_FALSE(source->mute) << source->object().name();
    }
    EXPECT_TRUE(sound("engine sound").mute);
    EXPECT_FALSE(sound("parked horn").mute);  // only sounds on active objects are touched

    pause().ResumeGame();
    EXPECT_FALSE(game.active("pause/menu"));
    EXPECT_EQ(game.engine().timeScale(), 1);
    for (engine::AudioSource* source : music()) EXPECT_FLOAT_EQ(source->volume, 0.35f) << source->object().name();
    EXPECT_FALSE(sound("engine sound").mute);
}

TEST_F(PauseMenu, TheOptionsPanelTakesThePlaceOfTheButtons) {
    start();
    handler().Paused();
    game.takeReports();
    // The panels swap within the call itself; no frame runs before the checks.
    pause().OptionsMenu(true);
    EXPECT_TRUE(game.active("pause/menu/options"));
    EXPECT_FALSE(game.active("pause/menu/buttons"));
    pause().OptionsMenu(false);
    EXPECT_FALSE(game.active("pause/menu/options"));
    EXPECT_TRUE(game.active("pause/menu/buttons"));
    EXPECT_THAT(game.takeReports(), ElementsAre("OpenOptionsMenu", "CloseOptionsMenu"));
}

TEST_F(PauseMenu, FollowsTheMusicSettingEveryFrame) {
    game.setPref("musickey", 0);
    start();
    EXPECT_FALSE(game.object("GameplayHandler/background music").activeSelf());
    // The "on" object is visible while the music is off, and hidden once it is on.
    EXPECT_TRUE(game.object("pause/menu/options/on").activeSelf());
    game.setPref("musickey", 1);  // changed elsewhere
    game.frames(1);
    EXPECT_TRUE(game.object("GameplayHandler/background music").activeSelf());
    EXPECT_FALSE(game.object("pause/menu/options/on").activeSelf());
    // This call has to silence the music at once as well as save 0. The preference becomes 5
    // before the next frame, and that value changes nothing, so no later frame would do it.
    pause().method_turnOFF();
    EXPECT_EQ(game.pref("musickey"), 0);
    game.setPref("musickey", 5);  // neither on nor off: left as it is
    game.frames(1);
    EXPECT_FALSE(game.object("GameplayHandler/background music").activeSelf());
}

// One way out of the match: the method to call, the single report it sends, the scene it leads to
// and whether that scene should open at the level list. The last value is compared with both
// showLevels and choseLevel.
struct Exit {
    const char* name;
    void (KZ_OptionsHandler::*operation)();
    const char* report;
    int nextScene;
    bool toLevelList;
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name in failure messages
// instead of its raw bytes.
void PrintTo(const Exit& exit, std::ostream* out) { *out << exit.name; }

class PauseMenuExit : public PauseMenu, public testing::WithParamInterface<Exit> {};

TEST_P(PauseMenuExit, BanksTheCoinsResetsTheMatchFlagsAndChangesScene) {
    const Exit exit = GetParam();
    game.setPref("Currency", 500);
    start();
    game::coinSystem::currentNo_ofCoins = 120;
    game::signals::upgradeSpawner::noOfTurbo_used = 1;
    game::signals::upgradeSpawner::noOfMesile_used = 2;
    game::signals::upgradeSpawner::noOfmkill_used = 3;
    // This flag and the two below start out true so that the later checks prove the exit cleared
    // them.
    game::scoreManager::isgameover = true;
    game::signals::nitrousUpgrade_Script::nitrousHit = true;
    game::signals::shieldUpgrade_Script::useShield = true;

    (pause().*exit.operation)();

    // 500 saved plus 120 collected. The sum is already stored when the call returns, before the
    // scene changes.
    EXPECT_EQ(game.pref("Currency"), 620);
    EXPECT_EQ(game::signals::upgradeSpawner::noOfTurbo_used + game::signals::upgradeSpawner::noOfMesile_used +
                  game::signals::upgradeSpawner::noOfmkill_used, 0);
    EXPECT_FALSE(game::scoreManager::isgameover);
    EXPECT_FALSE(game::signals::nitrousUpgrade_Script::nitrousHit);
    EXPECT_FALSE(game::signals::shieldUpgrade_Script::useShield);
    for (const char* screen : {"loading 1", "loading 2", "loading 3"}) EXPECT_TRUE(game.active(screen)) << screen;
    EXPECT_EQ(KZ_OptionsHandler::showLevels, exit.toLevelList);
    EXPECT_EQ(KZ_OptionsHandler::choseLevel, exit.toLevelList);
    EXPECT_THAT(game.takeReports(), ElementsAre(exit.report));
    EXPECT_EQ(game.engine().activeSceneIndex(), 1);  // the scene changes at the end of the frame
    game.frames(1);
    EXPECT_EQ(game.engine().activeSceneIndex(), exit.nextScene);
}

// The match total is added with its sign, not cut off at zero: 500 - 300 = 200.
TEST_P(PauseMenuExit, NegativeCoinsLowerTheSavedCurrency) {
    game.setPref("Currency", 500);
    start();
    game::coinSystem::currentNo_ofCoins = -300;
    (pause().*GetParam().operation)();
    EXPECT_EQ(game.pref("Currency"), 200);
}

// Two exits tapped in the same frame, before the scene has changed: the match is left once.
TEST_P(PauseMenuExit, ALaterExitBeforeTheSceneChangesDoesNothing) {
    const Exit exit = GetParam();
    game.setPref("Currency", 500);
    start();
    game::coinSystem::currentNo_ofCoins = 120;
    (pause().*exit.operation)();
    // The three calls include a repeat of the first exit. Banking again would give 740 instead of
    // 620, and a late choseAnotherLevel() would send a second report and turn on the level list
    // flags for a player who chose otherwise.
    pause().RestartGame();
    pause().MainMenu();
    pause().choseAnotherLevel();
    EXPECT_EQ(game.pref("Currency"), 620);
    EXPECT_THAT(game.takeReports(), ElementsAre(exit.report));
    EXPECT_EQ(KZ_OptionsHandler::showLevels, exit.toLevelList);
    game.frames(1);
    EXPECT_EQ(game.engine().activeSceneIndex(), exit.nextScene);
}

TEST_P(PauseMenuExit, AWonMatchIsBankedOnlyByTheWin) {
    game::scoreManager::totalEnemyKillto_win = 0;  // the win is scheduled on the first frame
    game.setPref("Currency", 500);
    start();
    game::coinSystem::currentNo_ofCoins = 120;
    // The win is only scheduled on the first frame, so it needs further frames to take effect. The
    // assertion after this stops the test if it hasn't.
    game.frames(70);
    ASSERT_TRUE(game::scoreManager::isGamewin);
    EXPECT_EQ(game.pref("Currency"), 620);
    (pause().*GetParam().operation)();
    // The win has already turned 500 into 620, so the exit must add nothing; a second banking
    // would make 740. It still has to clear isGamewin.
    EXPECT_EQ(game.pref("Currency"), 620);
    EXPECT_FALSE(game::scoreManager::isGamewin);
}

TEST_P(PauseMenuExit, ALostMatchIsBankedOnTheWayOut) {
    game.setPref("Currency", 500);
    start();
    game::coinSystem::currentNo_ofCoins = 120;
    // Set after start(), so the match is running normally when the player's health ends. The loss
    // also takes some frames to set isgameover.
    game::scoreManager::isPlayerHealthEnded = true;
    game.frames(70);
    ASSERT_TRUE(game::scoreManager::isgameover);
    (pause().*GetParam().operation)();
    // Exactly 620 means that the coins were added once, however the work is shared between the
    // loss and the exit.
    EXPECT_EQ(game.pref("Currency"), 620);
}

// Five parameterized tests times three rows make fifteen tests. Restarting returns to scene 1, the
// other two go to scene 0, and only the last asks for the level list. The lambda supplies the test
// name suffixes, so row names must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Exits, PauseMenuExit,
    testing::Values(Exit{"Restart", &KZ_OptionsHandler::RestartGame, "ClickRestartGame", 1, false},
                    Exit{"MainMenu", &KZ_OptionsHandler::MainMenu, "OpenMainMenu", 0, false},
                    Exit{"ChooseAnotherLevel", &KZ_OptionsHandler::choseAnotherLevel, "ClickchoseAnotherLevel", 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PauseMenu, ChoosingAnotherLevelArrivesAtTheLevelSlider) {
    start();
    pause().choseAnotherLevel();
    game.frames(1);
    ASSERT_EQ(game.engine().activeSceneIndex(), 0);
    // The previous frame changed the scene. By the end of this one the level slider must be open
    // and both flags used up, so that a later visit to the menu doesn't open the level list again.
    game.frames(1);
    EXPECT_TRUE(game.active("Slider"));
    EXPECT_TRUE(game.active("Slider/level slider"));
    EXPECT_TRUE(game.active("garage camera"));
    EXPECT_FALSE(game.active("main manue"));
    EXPECT_FALSE(game.active("car selection"));
    EXPECT_FALSE(KZ_OptionsHandler::showLevels);
    EXPECT_FALSE(KZ_OptionsHandler::choseLevel);
}

TEST_F(PauseMenu, TheCameraButtonCyclesThroughTheThreeViews) {
    start();
    auto& camera = *game.engine().findComponent<game::CarCamera>();
    // Three presses make a full circle from any view: starting at 0 gives 1, 2, 0 and starting at
    // 2 gives 0, 1, 2.
    for (int first : {0, 1, 2}) {
        camera.cameraSwitchCount = first;
        std::vector<int> seen;
        for (int press = 0; press < 3; ++press) {
            pause().ChangeCamera();
            seen.push_back(camera.cameraSwitchCount);
        }
        EXPECT_EQ(seen.back(), first);
        EXPECT_EQ(seen[0], (first + 1) % 3);
    }
    camera.cameraSwitchCount = 5;  // beyond the last view
    pause().ChangeCamera();
    EXPECT_EQ(camera.cameraSwitchCount, 0);
}

TEST_F(PauseMenu, TheCameraButtonDoesNothingWithoutAChaseCamera) {
    start();
    game.engine().destroy(game.object("chase camera"));
    // Gives the destruction a frame to take effect before the button is pressed. Beyond that, the
    // test mainly shows that ChangeCamera() copes with finding no camera.
    game.frames(1);
    pause().ChangeCamera();
    EXPECT_EQ(game.engine().findComponent<game::CarCamera>(true), nullptr);
}

TEST_F(PauseMenu, RestartingCountsDownFromTheRestartLimit) {
    // A starting value other than 104 shows that the restart itself sets the limit. It does so
    // within the call, before the scene is loaded again.
    game::coinSystem::TotalTime = 200;
    start();
    pause().RestartGame();
    EXPECT_EQ(game::coinSystem::TotalTime, 104);
    game.frames(1);
    EXPECT_EQ(game.engine().activeSceneIndex(), 1);
}

}  // namespace
