// Walks through the real game by the player's input: clicks, keys, a gamepad and the autopilot's
// keys. They check what input does, not how the screens look, so they run once, under desktop GL, in
// a small window (AppWalk).
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "AppScreensFixture.hpp"
#include "autopilot/Autopilot.hpp"
#include "desktop/KeyboardHands.hpp"
#include "game/core/KZ_GamePlayHandler.hpp"
#include "game/core/scoreManager.hpp"
#include "game/frontend/KZ_MainMenuHandler.hpp"
#include "game/weapons/bulletManager.hpp"

// The briefing's shutters slide away after START; the fire button under them answers from the first
// frame of the slide, not only once the briefing is gone.
TEST_F(AppWalk, TheFireButtonAnswersWhileTheBriefingCloses) {
    ScriptedInput script;
    script.add(ScriptedInput::parseClick("start button@320"));
    script.add(ScriptedInput::parseClick("fire button@322-372"));
    photograph(1, 375, "app-briefing-closing", std::move(script));
    EXPECT_TRUE(activeAt(*engine, "LevelBriefing/panel")) << "photographed after the briefing had gone";
    EXPECT_LT(game::bulletManager::ammoLeftValue, game::bulletManager::fullAmmo) << "the held fire button fired no volley";
}

// The way a new player goes: title, garage, level 1, the briefing's start, steering, a pause by the
// keyboard and the resume button. Every click must land on a button in plain sight; the resume button
// is named by its path below the gameplay handler, as the README spells it.
TEST_F(AppWalk, FromTheTitleToAMatchAndThroughAPause) {
    ScriptedInput script;
    for (const char* step : {"main manue/play button@30", "Slider/level slider/level 1@90", "start button@420",
                             "PauseMenu/paused menu/buttons/resume button@660"})
        script.add(ScriptedInput::parseClick(step));
    script.add(ScriptedInput::parseKey("Left@560-580"));
    script.add(ScriptedInput::parseKey("Escape@600"));
    photograph(0, 700, "app-match-after-a-pause", std::move(script));
    EXPECT_EQ(engine->activeSceneName(), "Gameplay1");
    EXPECT_EQ(engine->timeScale(), 1.0f) << "the resume button left the match paused";
    EXPECT_FALSE(activeAt(*engine, "LevelBriefing/panel"));
    const engine::Object* car = engine->findWithTag("Player");
    ASSERT_NE(car, nullptr);
    EXPECT_LT(car->transform().position().x, -0.1f) << "holding Left did not steer the car left";
}

namespace {

/// A gamepad plugged in through SDL's virtual joystick: the game sees it as any other game controller,
/// and its buttons and stick reach the game as SDL's events, at the next frame's events.
class VirtualPad {
public:
    VirtualPad() {
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                    SDL_CONTROLLER_BUTTON_MAX, 0);
        joystick_ = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
        if (!joystick_) ADD_FAILURE() << "no virtual joystick: " << SDL_GetError();
    }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;
    ~VirtualPad() { unplug(); }

    void press(SDL_GameControllerButton button, bool down) {
        if (joystick_) SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
    }
    void tilt(SDL_GameControllerAxis axis, Sint16 value) {
        if (joystick_) SDL_JoystickSetVirtualAxis(joystick_, axis, value);
    }
    void unplug() {
        if (!joystick_) return;
        const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }

private:
    SDL_Joystick* joystick_ = nullptr;
};

}  // namespace

// A gamepad in a match, through the events SDL makes of it: the stick steers, A fires while held and
// stops when the pad is pulled out, and Start on another pad pauses.
TEST_F(AppWalk, AGamepadSteersFiresAndPauses) {
    std::optional<VirtualPad> pad;
    pad.emplace();
    std::optional<VirtualPad> secondPad;
    const engine::Object* car = nullptr;
    float steerHeld = 0, xBefore = 0, xAfter = 0, ammoBeforeFire = 0, ammoFiring = 0, ammoUnplugged = 0;
    int frame = 0;
    const auto play = [&] {
        switch (++frame) {
            case 330:
                car = engine->findWithTag("Player");
                if (car) xBefore = car->transform().position().x;
                pad->tilt(SDL_CONTROLLER_AXIS_LEFTX, -32767);
                break;
            case 390:
                steerHeld = engine->input().steer;
                pad->tilt(SDL_CONTROLLER_AXIS_LEFTX, 0);
                if (car) xAfter = car->transform().position().x;
                break;
            case 400:
                ammoBeforeFire = game::bulletManager::ammoLeftValue;
                pad->press(SDL_CONTROLLER_BUTTON_A, true);
                break;
            case 440:
                ammoFiring = game::bulletManager::ammoLeftValue;
                pad->unplug();
                break;
            case 445:
                ammoUnplugged = game::bulletManager::ammoLeftValue;
                secondPad.emplace();
                break;
            case 460: secondPad->press(SDL_CONTROLLER_BUTTON_START, true); break;
            case 462: secondPad->press(SDL_CONTROLLER_BUTTON_START, false); break;
            default: break;
        }
    };
    ScriptedInput script;
    script.add(ScriptedInput::parseClick("start button@320"));
    photograph(1, 480, "app-gamepad-pause", std::move(script), play);
    ASSERT_NE(car, nullptr);
    EXPECT_FLOAT_EQ(steerHeld, -1) << "the stick held full left";
    EXPECT_LT(xAfter, xBefore - 0.1f) << "the stick did not steer the car left";
    EXPECT_LT(ammoFiring, ammoBeforeFire) << "holding A fired no volley";
    EXPECT_FLOAT_EQ(game::bulletManager::ammoLeftValue, ammoUnplugged) << "the gun fired on after its pad was pulled out";
    EXPECT_EQ(engine->timeScale(), 0.0f) << "Start did not pause";
    EXPECT_TRUE(activeAt(*engine, "GameplayHandler/PauseMenu/paused menu/buttons/resume button"));
}

// A player with a gamepad alone, from the title to a won match and on: A presses the highlighted
// button, B goes back, the d-pad moves the highlight (to LEVEL 1), A presses the briefing's START and,
// once the match is won, the win screen's NEXT LEVEL.
TEST_F(AppWalk, FromTheTitleToAWonMatchAndOnWithAGamepadAlone) {
    VirtualPad pad;
    bool backAtTheTitle = false, inTheGarage = false, briefingGone = false, won = false;
    int frame = 0;
    const auto press = [&](SDL_GameControllerButton button) { pad.press(button, true); };
    const auto play = [&] {
        switch (++frame) {
            case 30: press(SDL_CONTROLLER_BUTTON_A); break;
            case 80: press(SDL_CONTROLLER_BUTTON_B); break;
            case 100: backAtTheTitle = activeAt(*engine, "main manue/play button"); press(SDL_CONTROLLER_BUTTON_A); break;
            case 160: inTheGarage = activeAt(*engine, "car selection/select button"); [[fallthrough]];
            case 170:
            case 180: press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT); break;
            case 200: press(SDL_CONTROLLER_BUTTON_A); break;
            case 520: press(SDL_CONTROLLER_BUTTON_A); break;
            case 540:
                briefingGone = !activeAt(*engine, "LevelBriefing/panel/start button");
                game::scoreManager::totalEnemyKillto_win = game::scoreManager::enemyKilled_value;  // won, cheaply
                break;
            case 650: won = activeAt(*engine, "GameplayHandler/GameWinScreen/next level button"); press(SDL_CONTROLLER_BUTTON_A); break;
            default:
                // Each press is let go two frames later.
                for (const auto button : {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_DPAD_RIGHT})
                    pad.press(button, false);
                break;
        }
    };
    photograph(0, 700, "app-gamepad-walk", {}, play);
    EXPECT_TRUE(backAtTheTitle) << "B did not go back from the garage to the title";
    EXPECT_TRUE(inTheGarage) << "A did not press PLAY";
    EXPECT_TRUE(briefingGone) << "A did not press the briefing's START";
    EXPECT_TRUE(won) << "the match was not won with NEXT LEVEL on screen";
    EXPECT_EQ(game::KZ_MainMenuHandler::levelNO, 2) << "A did not press NEXT LEVEL";
    EXPECT_NE(engine->activeSceneName(), "Gameplay1");
}

namespace {

/// An SDL event as the window system or a phone's system sends it, read at the next frame's events.
void pushWindowEvent(SDL_Window* window, Uint8 windowEvent) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(window);
    event.window.event = windowEvent;
    SDL_PushEvent(&event);
}

void pushSystemEvent(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    SDL_PushEvent(&event);
}

}  // namespace

// The window losing focus, minimised, and the phone's background event, each through SDL's events: in
// the title menu only the sound holds while away; a running match pauses as its pause button would, and
// is still paused when the window is back, until RESUME.
TEST_F(AppWalk, GoingToTheBackgroundPausesTheMatchUntilTheResumeButton) {
    SDL_Window* sdlWindow = window->sdlWindow();
    struct Seen {
        bool appPaused = false, soundHeld = false, matchPaused = false, menuShown = false;
        float timeScale = 1;
        int scene = -1;
    };
    std::vector<std::pair<int, Seen>> seen;
    int frame = 0;
    const auto look = [&] {
        const auto* handler = engine->findComponent<game::KZ_GamePlayHandler>();
        const engine::Object* menu = engine->findPath("GameplayHandler/PauseMenu/paused menu");
        seen.push_back({frame, {engine->applicationPaused(), audio.paused(), handler && handler->paused,
                                menu && menu->activeInHierarchy(), engine->timeScale(), engine->activeSceneIndex()}});
    };
    const auto play = [&] {
        switch (++frame) {
            case 30: pushWindowEvent(sdlWindow, SDL_WINDOWEVENT_FOCUS_LOST); break;
            case 32: look(); break;
            case 40: pushWindowEvent(sdlWindow, SDL_WINDOWEVENT_FOCUS_GAINED); break;
            case 42: look(); break;
            case 470: pushWindowEvent(sdlWindow, SDL_WINDOWEVENT_MINIMIZED); break;
            case 472: look(); break;
            case 490: pushWindowEvent(sdlWindow, SDL_WINDOWEVENT_RESTORED); break;
            case 500: look(); break;
            case 530: pushSystemEvent(SDL_APP_WILLENTERBACKGROUND); pushSystemEvent(SDL_APP_DIDENTERBACKGROUND); break;
            case 532: look(); break;
            case 550: pushSystemEvent(SDL_APP_WILLENTERFOREGROUND); pushSystemEvent(SDL_APP_DIDENTERFOREGROUND); break;
            case 560: look(); break;
            default: break;
        }
    };
    ScriptedInput script;
    for (const char* step : {"main manue/play button@60", "Slider/level slider/level 1@120", "start button@450",
                             "resume button@510"})
        script.add(ScriptedInput::parseClick(step));
    photograph(0, 570, "app-back-from-the-background", std::move(script), play);

    const auto at = [&](int when) {
        const auto found = std::find_if(seen.begin(), seen.end(), [&](const auto& entry) { return entry.first == when; });
        return found == seen.end() ? Seen{} : found->second;
    };
    // The title menu: the sound holds, the menu carries on, and the sound comes back with the focus.
    EXPECT_TRUE(at(32).appPaused && at(32).soundHeld) << "focus lost in the menu";
    EXPECT_EQ(at(32).scene, 0);
    EXPECT_EQ(at(32).timeScale, 1.0f);
    EXPECT_FALSE(at(42).appPaused || at(42).soundHeld) << "focus back in the menu";
    // Minimised in the match: paused, as the pause button pauses.
    EXPECT_EQ(at(472).scene, 1);
    EXPECT_TRUE(at(472).appPaused && at(472).soundHeld && at(472).matchPaused && at(472).menuShown) << "minimised";
    EXPECT_EQ(at(472).timeScale, 0.0f);
    // Restored: the sound is back, the match waits for RESUME.
    EXPECT_FALSE(at(500).appPaused || at(500).soundHeld) << "restored";
    EXPECT_TRUE(at(500).matchPaused && at(500).menuShown);
    EXPECT_EQ(at(500).timeScale, 0.0f);
    // RESUME at 510, then the phone's background event pauses it again.
    EXPECT_TRUE(at(532).appPaused && at(532).matchPaused && at(532).menuShown) << "the system's background event";
    EXPECT_EQ(at(532).timeScale, 0.0f);
    EXPECT_FALSE(at(560).appPaused);
    EXPECT_TRUE(at(560).matchPaused && at(560).menuShown) << "in the foreground again the match waits";
    EXPECT_TRUE(activeAt(*engine, "GameplayHandler/PauseMenu/paused menu/buttons/resume button"));
}

// A player with the keyboard alone: Enter on the title's PLAY, the arrows to LEVEL 1 and Enter, Enter
// on the briefing's START, a pause by Esc and Enter on RESUME. In the match the arrows steer.
TEST_F(AppWalk, FromTheTitleToAMatchWithTheKeysAlone) {
    ScriptedInput script;
    for (const char* step : {"Return@40", "Right@100", "Right@110", "Right@120", "Return@140", "Return@520",
                             "Left@600-620", "Escape@640", "Return@680"})
        script.add(ScriptedInput::parseKey(step));
    photograph(0, 720, "app-match-by-the-keys", std::move(script));
    EXPECT_EQ(engine->activeSceneName(), "Gameplay1");
    EXPECT_FALSE(activeAt(*engine, "LevelBriefing/panel")) << "Enter did not press START";
    EXPECT_EQ(engine->timeScale(), 1.0f) << "Enter did not press RESUME";
    const engine::Object* car = engine->findWithTag("Player");
    ASSERT_NE(car, nullptr);
    EXPECT_LT(car->transform().position().x, -0.1f) << "holding Left in the match did not steer the car left";
}

// The autopilot on the keyboard's hands: every press an SDL key event, read as a player's keys are,
// takes it from the title into level 1 past START, and its steering and fire keys drive the car.
TEST_F(AppWalk, TheAutopilotOnTheKeysAloneGetsIntoAMatchAndDrives) {
    KeyboardHands keys;
    autopilot::Autopilot pilot({1, 0, false}, &keys);
    photograph(0, 900, "app-autopilot-keys", {}, [&] {
        pilot.beforeFrame(*engine);
        keys.endFrame();
    });
    EXPECT_EQ(engine->activeSceneName(), "Gameplay1");
    EXPECT_FALSE(activeAt(*engine, "LevelBriefing/panel")) << "Enter did not press START";
    EXPECT_LT(game::bulletManager::ammoLeftValue, game::bulletManager::fullAmmo) << "Space fired no volley";
    const engine::Object* car = engine->findWithTag("Player");
    ASSERT_NE(car, nullptr);
    EXPECT_GT(car->transform().position().z, 100.0f) << "the car did not get going";
}

struct ScreenExit {
    const char* name;
    const char* button;
    const char* scene;
    const char* shown;
};
constexpr ScreenExit exits[] = {
    {"Restart", "restart button", "Gameplay1", "LevelBriefing/panel"},
    {"OtherLevel", "other level button", "MainScene", "Slider/level slider"},
    {"MainMenu", "main menu button", "MainScene", "main manue/play button"},
};

void PrintTo(const ScreenExit& exit, std::ostream* out) { *out << exit.name; }

class AppEndScreenExit : public AppWalk, public testing::WithParamInterface<std::tuple<MatchEnd, ScreenExit>> {};

TEST_P(AppEndScreenExit, LeadsWhereItSays) {
    const auto& [end, exit] = GetParam();
    launchLevel = false;
    endTheMatchAtOnce(end);
    ScriptedInput script;
    script.add(ScriptedInput::parseClick(std::string(end.screen) + "/" + exit.button + "@200"));
    photograph(1, 300, std::string("app-end-screen-") + end.name + "-" + exit.name, std::move(script));
    EXPECT_EQ(engine->activeSceneName(), exit.scene);
    EXPECT_TRUE(activeAt(*engine, exit.shown));
}

INSTANTIATE_TEST_SUITE_P(WonOrLost, AppEndScreenExit, testing::Combine(testing::Values(won, lost), testing::ValuesIn(exits)),
                         [](const testing::TestParamInfo<AppEndScreenExit::ParamType>& info) {
                             return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

// The level list a match's OTHER LEVEL leads to has a way back to the title menu: its BACK, or Esc.
class AppLevelListWayBack : public AppWalk, public testing::WithParamInterface<const char*> {};

TEST_P(AppLevelListWayBack, LeadsToTheTitleMenu) {
    launchLevel = false;
    endTheMatchAtOnce(won);
    ScriptedInput script;
    script.add(ScriptedInput::parseClick(std::string(won.screen) + "/other level button@200"));
    const std::string way = GetParam();
    script.add(way == "Escape" ? ScriptedInput::parseKey("Escape@300") : ScriptedInput::parseClick(way + "@300"));
    photograph(1, 330, "app-level-list-back-" + std::string(way == "Escape" ? "escape" : "button"), std::move(script));
    EXPECT_EQ(engine->activeSceneName(), "MainScene");
    EXPECT_TRUE(activeAt(*engine, "main manue/play button"));
    EXPECT_FALSE(activeAt(*engine, "Slider/level slider"));
}

INSTANTIATE_TEST_SUITE_P(ClickOrKey, AppLevelListWayBack, testing::Values("Slider/back button", "Escape"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param) == "Escape" ? std::string("Escape") : std::string("BackButton");
                         });
