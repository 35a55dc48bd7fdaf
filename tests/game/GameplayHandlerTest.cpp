/*
 * Drives matches through KZ_GamePlayHandler and checks what it spawns, announces, plays and
 * resets. HandlerTest sets the figures a level launch would leave in statics, loads a scene and
 * runs its first frame; the tests then advance time and read the handler, the engine and an
 * EventLog. The events, launch figures and upgrade flags are class-level, so they outlive a scene,
 * and the order of setting, loading and unsubscribing matters. Table tests cover scene lighting
 * and the stored car and mode choices, and a few tests build their own world instead of using the
 * fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/core/KZ_GamePlayHandler.hpp"
#include "game/core/coinSystem.hpp"
#include "game/settings/KZ_VelostraProperties.hpp"
#include "game/signals/CoreSignals.hpp"
#include "game/signals/FrontendSignals.hpp"
#include "game/signals/PickupSignals.hpp"
#include "physics/RigidBody.hpp"
#include "vehicle/VehicleController.hpp"
#include "tests/game/FrontendFixture.hpp"
#include "tests/game/MatchWorld.hpp"

namespace {

using game::KZ_GamePlayHandler;
using gametest::MatchWorld;

/// Listens to the handler's six events and writes down what it heard, in order. Events take
/// components as subscribers; this one stands alone, on no object.
class EventLog : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }

    // Each subscription captures this and is keyed by the component, so the log must stay at one
    // address and take itself off all six events before it dies.
    EventLog() {
        KZ_GamePlayHandler::OnPlayerSpawned.add(*this, [this](engine::Object& car) { heard.push_back("spawned " + car.name()); });
        KZ_GamePlayHandler::OnPlayerDisabled.add(*this, [this] { heard.push_back("disabled"); });
        KZ_GamePlayHandler::OnPlayerEnabled.add(*this, [this] { heard.push_back("enabled"); });
        KZ_GamePlayHandler::OnPlayerCrashed.add(*this, [this] { heard.push_back("crashed"); });
        KZ_GamePlayHandler::OnPaused.add(*this, [this] { heard.push_back("paused"); });
        KZ_GamePlayHandler::OnResumed.add(*this, [this] { heard.push_back("resumed"); });
    }
    // The events outlive the log, so a subscription left here would run its lambda on a dead
    // object in a later test. OnPlayerSpawned is removed apart from the rest because it hands over
    // a car and so has a different type, which the pointer list cannot hold.
    ~EventLog() {
        for (auto* event : {&KZ_GamePlayHandler::OnPlayerDisabled, &KZ_GamePlayHandler::OnPlayerEnabled,
                            &KZ_GamePlayHandler::OnPlayerCrashed, &KZ_GamePlayHandler::OnPaused,
                            &KZ_GamePlayHandler::OnResumed})
            event->remove(*this);
        KZ_GamePlayHandler::OnPlayerSpawned.remove(*this);
    }
    std::vector<std::string> heard;
};

const engine::ComponentType EventLog::Type = engine::ComponentType::of<EventLog>("EventLog");

// Wraps a match world and an event log that listens before the scene is loaded, so events raised
// in the first frame are caught too.
class HandlerTest : public testing::Test {
protected:
    void setPreference(const char* key, int value) { match.engine().preferences().setInt(key, value); }
    /// Loads the scene as the level launch of level 1 would leave things, and runs its first frame.
    void startScene(int buildIndex = 1) {
        // Called for its effect: the engine has to exist before the level figures are written, so
        // that its set-up cannot come after them.
        match.engine();
        // The launch figures are written once per test, so a second startScene would keep what the
        // match has made of them.
        if (!launched_) {
            game::signals::KZ_MainMenuHandler::levelNO = 1;
            game::coinSystem::TotalTime = 200;
            game::signals::scoreManager::totalEnemyKillto_win = 8;
            launched_ = true;
        }
        match.load(buildIndex);
        match.frames(1);
    }
    /// For tests that set the level parameters themselves.
    void skipLaunch() { launched_ = true; }
    // Looked up anew on each call because a scene load replaces the handler. The result is
    // dereferenced unchecked, so a scene with a handler must be loaded.
    KZ_GamePlayHandler& handler() { return *KZ_GamePlayHandler::Instance(match.engine()); }
    float volume() { return match.engine().masterVolume(); }

    MatchWorld match;
    // Declared after match, so it is destroyed first and unsubscribes while the world still
    // stands.
    EventLog events;

private:
    bool launched_ = false;
};

TEST_F(HandlerTest, SpawnsTheCarAtTheSpawnPointAndHandsItOverAfterFourSeconds) {
    startScene();
    ASSERT_NE(handler().player, nullptr);
    engine::Object& car = *handler().player;
    EXPECT_EQ(car.name(), "PlayerCar1(Clone)");
    EXPECT_TRUE(car.hasTag("Player"));
    EXPECT_EQ(car.transform().position(), match.object("SpawnPoint").transform().position());
    EXPECT_EQ(car.transform().rotation(), engine::Quat{}) << "facing +z";
    const auto* body = car.getComponent<physics::RigidBody>();
    ASSERT_NE(body, nullptr);
    // 20 / 1.75 is about 11.43 along z, the direction the identity rotation faces.
    EXPECT_EQ(body->velocity(), (engine::Vec3{0, 0, 20.0f / 1.75f})) << "rolling forward at the minimum speed / 1.75";
    EXPECT_EQ(events.heard, (std::vector<std::string>{"spawned PlayerCar1(Clone)", "disabled"}));
    EXPECT_FALSE(handler().gameStarted);

    // 3.9 seconds falls just short of the four-second countdown, and 0.15 more, 4.05 in all, just
    // past it.
    match.run(3.9f);
    EXPECT_FALSE(handler().gameStarted);
    match.run(0.15f);
    EXPECT_TRUE(handler().gameStarted);
    EXPECT_EQ(events.heard.back(), "enabled");
    EXPECT_EQ(events.heard.size(), 3u);
}

TEST_F(HandlerTest, TheCarsControllerTakesInputOnlyAfterTheCountdown) {
    startScene();
    auto* controller = handler().player->getComponent<vehicle::VehicleController>();
    ASSERT_NE(controller, nullptr);
    // The engine runs during the countdown although control is withheld, so the two flags are
    // checked apart.
    EXPECT_FALSE(controller->canControl);
    EXPECT_TRUE(controller->engineRunning);
    EXPECT_EQ(vehicle::VehicleController::lastCreatedBody, handler().player->getComponent<physics::RigidBody>())
        << "the spawned car publishes its body";
    match.run(4.05f);
    EXPECT_TRUE(controller->canControl);
    EXPECT_TRUE(controller->engineRunning);

    // Nothing in the game crashes the car, but the event still reaches it.
    KZ_GamePlayHandler::OnPlayerCrashed.raise();
    EXPECT_FALSE(controller->canControl);
    EXPECT_FALSE(controller->engineRunning);
}

// A subscriber left behind by its scene would be called on a destroyed component at the next raise.
TEST(HandlerEvents, TheSceneTakesItsSubscribersWithIt) {
    // True when at least one of the six events has a subscriber. The HandlerTest fixture is not
    // used here, as its own EventLog would keep them filled.
    const auto subscribed = [] {
        return !KZ_GamePlayHandler::OnPlayerSpawned.empty() || !KZ_GamePlayHandler::OnPlayerDisabled.empty() ||
               !KZ_GamePlayHandler::OnPlayerEnabled.empty() || !KZ_GamePlayHandler::OnPlayerCrashed.empty() ||
               !KZ_GamePlayHandler::OnPaused.empty() || !KZ_GamePlayHandler::OnResumed.empty();
    };
    ASSERT_FALSE(subscribed());
    {
        // The world is destroyed at the closing brace, and that must empty the events. The ASSERT
        // inside shows they were filled, so the later checks cannot pass for want of subscribers.
        MatchWorld match;
        match.load(2);
        match.frames(1);
        ASSERT_TRUE(subscribed()) << "the car, the dashboard, the camera and the pause menu listen";
    }
    // Checked one by one rather than through the lambda, so a failure names the event that kept a
    // subscriber.
    EXPECT_TRUE(KZ_GamePlayHandler::OnPlayerSpawned.empty());
    EXPECT_TRUE(KZ_GamePlayHandler::OnPlayerDisabled.empty());
    EXPECT_TRUE(KZ_GamePlayHandler::OnPlayerEnabled.empty());
    EXPECT_TRUE(KZ_GamePlayHandler::OnPlayerCrashed.empty());
    EXPECT_TRUE(KZ_GamePlayHandler::OnPaused.empty());
    EXPECT_TRUE(KZ_GamePlayHandler::OnResumed.empty());
}

struct LightingCase {
    int buildIndex;
    bool lowBeams;
};
// Found by GoogleTest through the argument's namespace; it prints this text for a failing
// parameter instead of raw bytes.
void PrintTo(const LightingCase& lighting, std::ostream* out) { *out << "scene " << lighting.buildIndex; }

class HandlerLightingTable : public HandlerTest, public testing::WithParamInterface<LightingCase> {};

TEST_P(HandlerLightingTable, NightAndRainSwitchTheLowBeamsOn) {
    startScene(GetParam().buildIndex);
    const game::DayOrNight lighting = handler().dayOrNight;
    auto* controller = handler().player->getComponent<vehicle::VehicleController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->lowBeamHeadlightsOn, GetParam().lowBeams) << game::dayOrNightNames[static_cast<int>(lighting)];
    // The check before holds the scene to the table; this one ties the lights to the scene's own
    // lighting, so a table entry that only mirrors a wrong switch still fails here.
    EXPECT_EQ(controller->lowBeamHeadlightsOn,
              lighting == game::DayOrNight::Night || lighting == game::DayOrNight::Rainy);
}

INSTANTIATE_TEST_SUITE_P(Scenes, HandlerLightingTable,
                         testing::Values(LightingCase{1, false}, LightingCase{2, true}, LightingCase{4, false}));

TEST_F(HandlerTest, TheCountdownWaitsWhileTimeStandsStill) {
    startScene();
    match.engine().setTimeScale(0);
    match.run(10);
    EXPECT_FALSE(handler().gameStarted);
    match.engine().setTimeScale(1);
    match.run(4.05f);
    EXPECT_TRUE(handler().gameStarted);
}

// Stored choices and what should come of them. carSelected does not simply follow either name or
// index: index 7 is replaced by 0, and in bomb mode 3 it keeps the chosen car's index although
// BombCar is spawned.
struct CarCase {
    int carIndex;
    int modeIndex;
    const char* spawned;
    int carSelected;  // what the gun pattern and the ramp truck go by
};
void PrintTo(const CarCase& car, std::ostream* out) { *out << "car " << car.carIndex << " mode " << car.modeIndex; }

class HandlerCarTable : public HandlerTest, public testing::WithParamInterface<CarCase> {};

TEST_P(HandlerCarTable, SpawnsTheSelectedCarOrTheBombCarInBombMode) {
    const CarCase& c = GetParam();
    setPreference("SelectedPlayerCarIndex", c.carIndex);
    setPreference("SelectedModeIndex", c.modeIndex);
    startScene();
    ASSERT_NE(handler().player, nullptr);
    EXPECT_EQ(handler().player->name(), c.spawned);
    EXPECT_EQ(KZ_GamePlayHandler::carSelectednu, c.carSelected);
    EXPECT_EQ(handler().mode, static_cast<game::Mode>(c.modeIndex));
}

INSTANTIATE_TEST_SUITE_P(Cars, HandlerCarTable,
                         testing::Values(CarCase{0, 0, "PlayerCar1(Clone)", 0}, CarCase{1, 1, "PlayerCar3(Clone)", 1},
                                         CarCase{2, 2, "PlayerCar5(Clone)", 2}, CarCase{3, 0, "PlayerCar7(Clone)", 3},
                                         CarCase{1, 3, "BombCar(Clone)", 1}, CarCase{3, 3, "BombCar(Clone)", 3},
                                         // A stored index outside the car list means the first car, in every mode.
                                         CarCase{7, 0, "PlayerCar1(Clone)", 0}, CarCase{-1, 1, "PlayerCar1(Clone)", 0},
                                         CarCase{9, 3, "BombCar(Clone)", 0}));

TEST_F(HandlerTest, AModeIndexOutsideTheModesKeepsTheScenesMode) {
    // The table above uses modes 0 to 3, so 4 is the first index past them. The raw index is kept
    // in selectedModeIndex while mode stays as the scene set it.
    setPreference("SelectedModeIndex", 4);
    startScene();
    EXPECT_EQ(handler().mode, game::Mode::OneWay);
    EXPECT_EQ(handler().selectedModeIndex, 4);
}

TEST_F(HandlerTest, ACarIndexOutsideTheListDrivesTheFirstCar) {
    setPreference("SelectedPlayerCarIndex", 7);
    startScene();
    ASSERT_NE(handler().player, nullptr);
    EXPECT_EQ(handler().player->name(), "PlayerCar1(Clone)");
    EXPECT_EQ(KZ_GamePlayHandler::carSelectednu, 0);
    EXPECT_FALSE(match.errors().empty());
}

TEST_F(HandlerTest, PlaysOneOfTheSoundtracksUnderItsOwnObject) {
    startScene();
    engine::Object* soundtrack = handler().object().find("GamePlay Soundtrack");
    ASSERT_NE(soundtrack, nullptr);
    const auto* source = soundtrack->getComponent<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(source->loop);
    EXPECT_EQ(source->volume, 0.35f);
    // Which clip plays is left open; it only has to be one from the settings list.
    const auto& clips = game::KZ_VelostraProperties::Instance(match.engine())->gameplayClips;
    EXPECT_NE(std::find(clips.begin(), clips.end(), source->clip), clips.end()) << source->clip;
}

TEST_F(HandlerTest, WithMusicNeverSwitchedOnTheMatchStaysSilent) {
    startScene();
    // Three seconds is well past the 1.5 at which a fade would have finished.
    match.run(3);
    EXPECT_EQ(volume(), 0.0f);
}

TEST_F(HandlerTest, MusicFadesInFromHalfASecondOverOneSecondAndAPauseHaltsIt) {
    setPreference("musickey", 1);
    startScene();
    // The fade runs from 0.5 to 1.5 seconds. At 0.45 it has not begun; at 1.0 it is (1.0 - 0.5) /
    // 1 = 0.5, with 0.03 allowed for the frame steps.
    match.run(0.45f);
    EXPECT_EQ(volume(), 0.0f);
    match.run(0.55f);  // one second after the load: half way
    EXPECT_NEAR(volume(), 0.5f, 0.03f);

    handler().Paused();
    const float halted = volume();
    match.run(1);
    EXPECT_EQ(volume(), halted);

    // The same call resumes. Half of the fade remains, about 0.5 seconds, so one second completes
    // it.
    handler().Paused();
    match.run(1);
    EXPECT_EQ(volume(), 1.0f);
}

TEST_F(HandlerTest, SwitchingMusicOffMutesEverySoundAtTheNextFrame) {
    setPreference("musickey", 1);
    startScene();
    match.run(2);
    ASSERT_EQ(volume(), 1.0f);
    setPreference("musickey", 0);
    match.frames(1);
    EXPECT_EQ(volume(), 0.0f);
}

TEST_F(HandlerTest, PausingTwiceRaisesBothEventsAndReportsBothStates) {
    startScene();
    // Drops the events of the spawn, leaving only those of the pauses to compare.
    events.heard.clear();
    // The handler reports last, after what the pause menu's handlers report.
    handler().Paused();
    EXPECT_TRUE(handler().paused);
    EXPECT_EQ(match.host.reports.back(), "PauseGame");
    handler().Paused();
    EXPECT_FALSE(handler().paused);
    EXPECT_EQ(match.host.reports.back(), "ContinueGame");
    EXPECT_EQ(events.heard, (std::vector<std::string>{"paused", "resumed"}));
    EXPECT_EQ(match.reportCount("PauseGame"), 1);
    EXPECT_EQ(match.reportCount("ContinueGame"), 1);
}

TEST_F(HandlerTest, ThePauseButtonTogglesThePause) {
    startScene();
    auto* button = match.object("KZ_GameplayCanvas/pause button").getComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    button->click();
    EXPECT_TRUE(handler().paused);
}

void expectHandlerResetDone() {
    EXPECT_FALSE(game::signals::scoreManager::isgameover);
    EXPECT_FALSE(game::signals::scoreManager::isGamewin);
    EXPECT_EQ(game::signals::KZ_MainMenuHandler::noOfTurboUpgrades, 0);
    EXPECT_EQ(game::signals::KZ_MainMenuHandler::noOfMesileUpgrades, 0);
    EXPECT_EQ(game::signals::KZ_MainMenuHandler::noOfMkillUpgrades, 0);
    EXPECT_FALSE(game::signals::nitrousUpgrade_Script::nitrousHit);
    EXPECT_FALSE(game::signals::shieldUpgrade_Script::useShield);
}

// Sets each value away from what expectHandlerResetDone demands, so a reset that skips one of them
// shows.
void raiseTheFlagsTheResetClears() {
    game::signals::scoreManager::isgameover = true;
    game::signals::scoreManager::isGamewin = true;
    game::signals::KZ_MainMenuHandler::noOfTurboUpgrades = 3;
    game::signals::KZ_MainMenuHandler::noOfMesileUpgrades = 3;
    game::signals::KZ_MainMenuHandler::noOfMkillUpgrades = 3;
    game::signals::nitrousUpgrade_Script::nitrousHit = true;
    game::signals::shieldUpgrade_Script::useShield = true;
}

TEST_F(HandlerTest, RestartReloadsTheSceneCountingDownFrom104) {
    match.engine();
    // Keeps startScene from writing its own launch figures over the ones set here.
    skipLaunch();
    game::coinSystem::TotalTime = 200;
    game::signals::scoreManager::totalEnemyKillto_win = 8;
    startScene(3);
    game::coinSystem::timesUp = true;
    raiseTheFlagsTheResetClears();
    handler().RestartGame();
    EXPECT_EQ(game::coinSystem::TotalTime, 104.0f);
    EXPECT_FALSE(game::coinSystem::timesUp);
    expectHandlerResetDone();
    for (const engine::Object* screen :
         {handler().loadingScreen.get(), handler().loadingScreen2.get(), handler().loadingScreen3.get()})
        EXPECT_TRUE(screen->activeInHierarchy()) << screen->name();

    // Kept for its address alone: the handler it points to goes with the old scene, so it must not
    // be dereferenced after the load.
    const KZ_GamePlayHandler* before = &handler();
    match.frames(1);  // the load takes effect at the end of this frame
    EXPECT_EQ(match.engine().activeSceneIndex(), 3);
    EXPECT_NE(&handler(), before) << "the accessor finds the new scene's handler";
    match.frames(1);
    EXPECT_NEAR(match.component<game::coinSystem>().time, 104.0f, 0.02f);
}

TEST_F(HandlerTest, MainMenuLoadsBuildIndexZeroAfterTheReset) {
    startScene(2);
    raiseTheFlagsTheResetClears();
    handler().MainMenu();
    // Checked before the next frame, so the reset is shown to happen in the call itself and not
    // through the scene load.
    expectHandlerResetDone();
    EXPECT_TRUE(handler().loadingScreen->activeInHierarchy());
    match.frames(1);
    EXPECT_EQ(match.engine().activeSceneIndex(), 0) << match.lastError();
    EXPECT_EQ(match.engine().activeSceneName(), "MainScene");
}

TEST_F(HandlerTest, EverySceneLoadLetsTimeRunAndSoundPlay) {
    startScene();
    // Stopped time and paused sound belong to the engine, so a new scene would inherit them if
    // loading did not clear them.
    match.engine().setTimeScale(0);
    match.engine().setAudioPaused(true);
    match.load(2);
    EXPECT_EQ(match.engine().timeScale(), 1.0f);
    EXPECT_FALSE(match.engine().audioPaused());
}

// The game's own scenes give the handler no canvas to hide: their end screens must stay drawable.
TEST(HandlerCanvases, StartShowsTheMatchCanvasAndHidesTheOneItIsGiven) {
    // Both canvases begin in the opposite state, match disabled and hint enabled, so each check
    // needs the handler to have acted.
    frontendtest::FrontendEngine game({"", R"({"objects": [
      {"name": "handler", "components": [{"type": "KZ_GamePlayHandler", "gameplayCanvas": "match", "gameoverCanvas": "hint"}]},
      {"name": "match", "components": [{"type": "Canvas", "enabled": false}]},
      {"name": "hint", "components": [{"type": "Canvas"}]}]})"});
    game.start(1);
    game.frames(1);
    EXPECT_TRUE(game.object("match").getComponent<engine::Canvas>()->enabled());
    EXPECT_FALSE(game.object("hint").getComponent<engine::Canvas>()->enabled());
}

}  // namespace
