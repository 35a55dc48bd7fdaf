/*
 * Reads the command line, turns down options that do not go together, and then runs the engine in
 * one of several ways: a game in a window, a replay, an autopilot match or a soak without one, or
 * a short demo when no window can be opened. Single options are checked while they are parsed and
 * combinations right after, before the engine is built. The engine, the host, the replay player or
 * recorder and the window then follow in that order, since the later ones use the earlier ones.
 * Each way of running returns its own exit status as soon as it is done.
 */
#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "desktop/AudioDevice.hpp"
#include "desktop/DesktopApp.hpp"
#include "desktop/FontLocator.hpp"
#include "desktop/HeadlessDemo.hpp"
#include "desktop/KeyboardHands.hpp"
#include "desktop/SavePath.hpp"
#include "desktop/ScriptedInput.hpp"
#include "desktop/Window.hpp"
#include "engine/Engine.hpp"
#include "engine/OptionChecks.hpp"
#include "engine/TemporaryFolder.hpp"
#include "engine/replay/ReplayPlayer.hpp"
#include "engine/replay/ReplayRecorder.hpp"

#ifdef VELOSTRA_WITH_AUTOPILOT
#include "autopilot/Autopilot.hpp"
#include "autopilot/HeadlessMatch.hpp"
#include "autopilot/Soak.hpp"
#endif
#ifdef VELOSTRA_WITH_GAME
#include "game/GameDemo.hpp"
#include "game/GameSetup.hpp"
#endif
#ifdef VELOSTRA_WITH_HOST
#include "host/DesktopHostBridge.hpp"
#endif
#ifdef VELOSTRA_WITH_JAVA_HOST
#include "game/bridge/SendMsgAndroidUtil.hpp"
#include "host/jni/JavaVmLauncher.hpp"
#include "host/jni/JniHostBridge.hpp"
#endif

namespace {

// Kept apart from 1, which main returns when a run fails after its arguments were accepted.
constexpr int exitBadArgument = 2;

/// Turns the command line down with one line on what is wrong with it; returns the exit status.
int badArgument(std::string_view why) {
    std::cerr << "velostra: " << why << "\n";
    return exitBadArgument;
}

/// A check of the command line's for a --key or --click step, so that its error names the option.
std::function<std::string(const std::string&)> scriptStepCheck(desktop::ScriptedInput::Step (*parse)(std::string_view)) {
    // CLI11 takes an empty string as passed and any other text as the error to show. The parsed
    // step is dropped here; main parses the same texts again once the whole command line has been
    // accepted.
    return [parse](const std::string& text) {
        try {
            parse(text);
            return std::string();
        } catch (const std::invalid_argument& e) {
            return std::string(e.what());
        }
    };
}

/// The insets of "LEFT,RIGHT": two whole numbers of pixels, each from 0 to half the largest window side.
std::optional<std::pair<int, int>> safeInsets(std::string_view text) {
    // Splits at the first comma, so "10,20,30" leaves "20,30" for the right inset, where the
    // number ends at the second comma and the text is turned down.
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const auto inset = [](std::string_view part) -> std::optional<int> {
        int value = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // The upper bound is 8192 / 2 = 4096, itself allowed. The --safe-area error message spells
        // that number out, so the two have to change together.
        if (error != std::errc() || end != part.data() + part.size() || value < 0 ||
            value > desktop::WindowSettings::largestSide / 2)
            return std::nullopt;
        return value;
    };
    const auto left = inset(text.substr(0, comma)), right = inset(text.substr(comma + 1));
    if (!left || !right) return std::nullopt;
    return std::pair{*left, *right};
}

std::string_view environment(const char* name) {
    const char* value = std::getenv(name);
    // A string_view must not be made from a null pointer, so an unset variable becomes empty text.
    return value ? value : "";
}

std::unique_ptr<engine::Engine> makeEngine(const std::string& preferencesFile, std::optional<std::uint64_t> seed,
                                           bool quiet = false) {
    engine::EngineSettings settings;
    // A quiet game keeps its error lines and drops the debug ones, which only its developers read.
    if (quiet)
        settings.logSink = [](engine::Log::Level level, std::string_view text) {
            if (level == engine::Log::Level::Error) std::cerr << "error " << text << "\n";
        };
    settings.findAssets(VELOSTRA_ASSET_ROOT, VELOSTRA_BUILT_ASSETS);
    // An empty name stands for the player's own preferences. Runs that must leave those alone are
    // given a throwaway path by main before they get here.
    settings.preferencesFile = preferencesFile.empty() ? desktop::SavePath::preferencesFile() : std::filesystem::path(preferencesFile);
    // Without a seed the default of EngineSettings stands. main reads that same default from a
    // fresh EngineSettings when it tells the recorder or a report which seed was used.
    if (seed) settings.seed = *seed;
    auto engine = std::make_unique<engine::Engine>(std::move(settings));
    // A player who never chose a language gets the system's.
    engine->displayLanguage().systemDefault =
        engine::languageOfLocale(environment("LC_ALL"), environment("LC_MESSAGES"), environment("LANG"));
#ifdef VELOSTRA_WITH_GAME
    game::setUpGame(*engine);
#endif
    return engine;
}

desktop::HeadlessDemo::Hooks demoHooks() {
#ifdef VELOSTRA_WITH_GAME
    return {game::GameDemo::launch, game::GameDemo::step, game::GameDemo::describe};
#else
    // Without the game the hooks are empty, so they have to be tested before they are called.
    return {};
#endif
}

#ifdef VELOSTRA_WITH_HOST
/// The host application the game plays with, and what it needs before each frame.
struct DesktopHost {
    // beforeEachFrame refers to the object this pointer owns, so it must not be called once the
    // bridge is gone. Moving a DesktopHost is fine, as the bridge itself stays where it is on the
    // heap.
    std::unique_ptr<engine::HostBridge> bridge;
    std::function<void(float realSeconds)> beforeEachFrame;
};

/// No phone around it: reports go to a log, and rewarded adverts are pretended.
DesktopHost pretendHost(engine::Engine& engine) {
    host::DesktopHostSettings settings;
    settings.reportLog = host::DesktopHostBridge::reportLogBeside(engine.preferences().path());
    auto bridge = std::make_unique<host::DesktopHostBridge>(engine, std::move(settings));
    // The reference is taken before the pointer is moved into the result. Braces are evaluated
    // from left to right, so by the time the lambda is made `bridge` is already null.
    host::DesktopHostBridge& pretend = *bridge;
    return {std::move(bridge), [&pretend](float seconds) { pretend.update(seconds); }};
}

/// The desktop's Java host application, in a Java VM of this process; the pretend host when there
/// is no Java.
DesktopHost javaHost(engine::Engine& engine) {
#ifdef VELOSTRA_WITH_JAVA_HOST
    host::JavaVmSettings settings;
    settings.libraries = host::JavaVmLauncher::usualLibraries();
    settings.classPath = VELOSTRA_JAVA_HOST_CLASS_PATH;
    // -Xrs: Ctrl+C and the window's close stay the game's, not the VM's.
    settings.options = {"-Xrs"};
    std::string problem;
    // When no VM starts, `problem` says why and control falls through to the pretend host, so
    // asking for Java does not stop the game from running.
    if (JavaVM* vm = host::JavaVmLauncher::start(settings, problem)) {
        auto bridge = std::make_unique<host::JniHostBridge>(
            engine, *vm, std::vector<std::string>{std::string(game::SendMsgAndroidUtil::JavaClassStr)});
        host::JniHostBridge& java = *bridge;
        // The frame time goes unused here: this host is only asked to deliver its answers before
        // each frame.
        return {std::move(bridge), [&java](float) { java.deliverAnswers(); }};
    }
    std::cout << "velostra: " << problem << "; playing with the pretend host instead\n";
#else
    std::cout << "velostra: this build has no Java host (no JDK when it was built); playing with the pretend host instead\n";
#endif
    return pretendHost(engine);
}
#endif

/// Puts a recording in place, or says why it could not be written; returns the process's exit status.
int finishRecording(std::optional<engine::ReplayRecorder>& recorder, int status) {
    // Without a recorder the status passes through. With one, finish is called even after a failed
    // run, and if it fails the result is 1 whatever the status was.
    if (!recorder || recorder->finish()) return status;
    std::cerr << "velostra: " << recorder->problem() << "\n";
    return 1;
}

/// One line on how a replay went; returns the process's exit status.
int tellReplay(const engine::ReplayPlayer& player, const std::string& file) {
    // Only a problem makes a replay fail. One stopped before its end still returns 0, with a
    // remark in the line it prints.
    if (!player.problem().empty()) {
        std::cerr << "velostra: " << player.problem() << "\n";
        return 1;
    }
    std::cout << "velostra: replayed " << file << ": " << player.framesPlayed() << " frames, the same state after each"
              << (player.finished() ? "" : " (stopped before its end)") << ", last " << player.lastHash() << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app("Velostra: car combat on an endless highway.", "velostra");
    std::string screenshot, preferencesFile, windowSize, safeArea;
    std::vector<std::string> keys, clicks;
    // 0 frames and scene -1 lie outside what their options accept, so they mean that the option
    // was not given.
    int frames = 0, scene = -1;
    bool fullScreen = false, openGlEs = false;
    std::string hostChoice = "pretend";
    bool autopilotOn = false, headless = false, idle = false, keysOnly = false, debugLog = false;
    // These defaults are values a player could also type, so whether the options were given has to
    // be asked of app.count.
    int level = 1, car = 0;
    std::optional<std::uint64_t> seed;
    std::string recordFile, replayFile;
    int soakMatches = 0;
    double soakGrowthLimit = 0;
    app.add_option("--screenshot", screenshot, "run --frames frames at 1/60 s each, then save the window as this PNG")
        ->check(engine::fileNameProblem);
    app.add_option("--frames", frames, "number of frames to run (default: until the window closes; 60 with --screenshot)")
        ->check(CLI::Range(1, 100000000));
    app.add_option("--scene", scene, "build index of the scene to start in (default 0, the main menu; 1 to 4 play level 1 there)")
        ->check(CLI::Range(0, 1000));
    app.add_option("--prefs", preferencesFile, "preferences file (default: in the user's data folder)")
        ->check(engine::preferencesFileProblem);
    app.add_flag("--fullscreen", fullScreen, "start in full screen (F11 toggles)");
    app.add_flag("--gles", openGlEs,
                 "draw through an OpenGL ES 3.0 context, as phones and pads have, instead of desktop OpenGL 3.3 "
                 "(also when the environment variable VELOSTRA_GLES is set to 1)");
    app.add_option("--size", windowSize, "window size in pixels, as WIDTHxHEIGHT (default 1280x720)")
        ->check([](const std::string& text) {
            // Tries the text on settings that are thrown away; the ones the window is opened with
            // are filled in much later, from the same text.
            return desktop::WindowSettings().setSize(text) ? std::string() : "expected WIDTHxHEIGHT, each 64 to 8192";
        });
    app.add_option("--safe-area", safeArea,
                   "pixels at the window's left and right edges the UI keeps clear of, as LEFT,RIGHT, the way a "
                   "phone's notch or rounded corners have it (shown as a notch; default 0,0)")
        ->check([](const std::string& text) {
            return safeInsets(text) ? std::string() : "expected LEFT,RIGHT, each 0 to 4096 pixels";
        });
    app.add_option("--key", keys,
                   "press a key at a frame, as KEY@FRAME (let go the next frame) or KEY@FRAME-UNTIL; key names as "
                   "SDL spells them: Escape, P, Space, Left, Right, M, C (repeatable)")
        ->check(scriptStepCheck(desktop::ScriptedInput::parseKey));
    app.add_option("--click", clicks,
                   "click an on-screen button at a frame with the mouse, as PATH@FRAME or PATH@FRAME-UNTIL; PATH is "
                   "the button's object path, from its scene root or any object above it, or its name, e.g. "
                   "\"main manue/play button\", \"PauseMenu/paused menu/buttons/resume button\" (repeatable)")
        ->check(scriptStepCheck(desktop::ScriptedInput::parseClick));
    app.add_option("--host", hostChoice,
                   "the host application: pretend (default: reports logged beside the preferences, adverts "
                   "answered after 2 s) or java (the Java host, printing reports and taking commands here)")
        ->check(CLI::IsMember({"pretend", "java"}));
    app.add_flag("--autopilot", autopilotOn,
                 "let the autopilot play: it launches --level with --car from the menu and drives the match; "
                 "the saves are left alone unless --prefs is given");
    app.add_flag("--headless", headless,
                 "with --autopilot: play without a window, as fast as possible, and print one line of JSON");
    app.add_flag("--idle", idle, "with --autopilot: only launch and press START, then touch nothing");
    app.add_flag("--keys", keysOnly,
                 "with --autopilot: play with the keyboard alone, every press an SDL key event read as a player's "
                 "(Enter through the menus to level 1 with the first car, then the arrows, Space, M and Enter)");
    app.add_option("--level", level, "with --autopilot: the level to play (default 1)")->check(CLI::Range(1, 10));
    app.add_option("--car", car, "with --autopilot: the garage's car index (default 0)")->check(CLI::Range(0, 3));
    app.add_option("--seed", seed, "seed of the game's random source (default 1)")->check(engine::seedProblem);
    app.add_flag("--debug-log", debugLog, "print the game's debug log lines too (by default only its errors)");
    app.add_option("--record", recordFile,
                   "record the match from the main menu into this replay file (seed, input, frame times, state); "
                   "played on fresh saves so that it replays the same")
        ->check(engine::fileNameProblem);
    app.add_option("--replay", replayFile,
                   "play a recorded match back, checking the state after every frame; with --headless without a "
                   "window, as fast as possible")
        ->check(engine::fileNameProblem);
    app.add_option("--soak", soakMatches,
                   "with --autopilot --headless: play this many matches one after another in one game, every level "
                   "with every car in turn, seeds counting up from --seed; a line of JSON per match and one on the "
                   "memory at the end; fails if a match does not end or the memory grows")
        ->check(CLI::Range(1, 1000000));
    app.add_option("--soak-growth-limit", soakGrowthLimit,
                   "with --soak: MiB the resident memory may grow from the end of the first tenth of the matches "
                   "to the last, each of the resident memory and the heap in use (default 2)")
        ->check(CLI::Range(0.0, 1.0e6));
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // Prints the help and ends with status 0. CallForHelp is a kind of ParseError, so its
        // handler has to come first, or --help would be reported as a bad argument.
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        return badArgument(std::string(e.what()) + " (see --help)");
    }
    // Goes by whether --level and --car were typed, so even "--level 1", the default, is turned
    // down without --autopilot. --headless is let through when there is a replay to play.
    if (((headless && replayFile.empty()) || idle || keysOnly || app.count("--level") || app.count("--car")) &&
        !autopilotOn) {
        return badArgument("--headless, --idle, --keys, --level and --car go with --autopilot (--headless also with "
                           "--replay; see --help)");
    }
    // Unlike the check above, this one goes by the values of level and car, so typing the defaults
    // makes no difference to it.
    if (keysOnly && (headless || !desktop::KeyboardHands::knowsTheWay(level, car))) {
        return badArgument("--keys plays in the window, level 1 with the first car: it goes without --headless, "
                           "--level and --car (see --help)");
    }
    const bool soaking = soakMatches > 0;
    // A growth limit without --soak gets in here and fails on !soaking. --keys needs no mention,
    // because it has already been turned down together with --headless, which a soak requires.
    if ((soaking || app.count("--soak-growth-limit")) &&
        (!soaking || !autopilotOn || !headless || idle || app.count("--level") || app.count("--car") ||
         !recordFile.empty() || !replayFile.empty())) {
        return badArgument("--soak goes with --autopilot --headless and chooses the levels and cars itself: without "
                           "--level, --car, --idle, --record and --replay (--soak-growth-limit with --soak; see --help)");
    }
    // Typed text has passed safeInsets in the option's check, and "0,0" passes too, so the result
    // holds a value and is used below without a test.
    const auto insets = safeInsets(safeArea.empty() ? "0,0" : safeArea);
    desktop::WindowSettings sized;
    if (!windowSize.empty()) sized.setSize(windowSize);
    // At the default width of 1280, insets of 640,640 add up to the whole width and are turned
    // down, while 640,639 leave one pixel and pass. The width is the one asked for, even with
    // --fullscreen.
    if (insets->first + insets->second >= sized.width) {
        return badArgument("--safe-area " + safeArea + " leaves nothing of the window's width " +
                           std::to_string(sized.width) + " (see --help)");
    }
    const bool replaying = !replayFile.empty();
    if (replaying && (!recordFile.empty() || autopilotOn || seed)) {
        return badArgument("--replay plays the recording's own seed and input: it goes without --record, --autopilot "
                           "and --seed (see --help)");
    }
    // Tests for scene > 0 because --scene 0 names the main menu, where these runs begin anyway.
    if ((replaying || !recordFile.empty()) && (!preferencesFile.empty() || scene > 0)) {
        return badArgument("--record and --replay play from the main menu on fresh saves: they go without --prefs and "
                           "--scene (see --help)");
    }
    if (!recordFile.empty() && headless && !autopilotOn) {
        return badArgument("--record --headless records the autopilot: add --autopilot (see --help)");
    }
    std::optional<engine::Replay> recording;
    if (replaying) {
        std::string problem;
        recording = engine::Replay::load(replayFile, problem);
        if (!recording) return badArgument(problem);
        // The recording's seed and scene take the place of the command line's. This has to happen
        // before makeEngine is given the seed and before the scene is compared with the build
        // list.
        seed = recording->seed;
        scene = recording->scene;
    }
    // 0 means that --frames was not given; 60 frames of 1/60 s make one second of play before the
    // picture is taken.
    if (!screenshot.empty() && frames == 0) frames = 60;
    // Every step passed its option's check.
    desktop::ScriptedInput script;
    for (const std::string& key : keys) script.add(desktop::ScriptedInput::parseKey(key));
    for (const std::string& click : clicks) script.add(desktop::ScriptedInput::parseClick(click));

    try {
        // The autopilot's matches are not the player's: without --prefs they bank into a throwaway file,
        // as recorded and replayed ones do.
        std::optional<engine::TemporaryFolder> throwaway;
        // The folder object is declared ahead of the engine and so is destroyed after it, which
        // keeps the path good for as long as the engine lives. The name is written into
        // preferencesFile, so makeEngine treats it like one that was typed.
        if ((autopilotOn || replaying || !recordFile.empty()) && preferencesFile.empty()) {
            throwaway.emplace("velostra-autopilot");
            preferencesFile = (throwaway->path() / "preferences.json").string();
        }
#ifdef VELOSTRA_WITH_AUTOPILOT
        const autopilot::Assignment assignment{level, car, idle};
        desktop::KeyboardHands keyboard;
        // The driver is handed the keyboard only with --keys and gets null otherwise. The keyboard
        // is declared first so that it outlives the driver.
        autopilot::Autopilot driver(assignment, keysOnly ? &keyboard : nullptr);
#else
        // Past this point autopilotOn is false in such a build, so the autopilot's branches below
        // can be left out of it.
        if (autopilotOn) return badArgument("this build has no autopilot");
#endif
        const auto engine = makeEngine(preferencesFile, seed, !debugLog);
        // The number of scenes is known only once the engine exists, so the option's own check can
        // be no more than a rough range. The count is made signed because comparing a scene of -1
        // with an unsigned size would turn it into a huge number and refuse it.
        const int sceneCount = static_cast<int>(engine->buildList().size());
        if (scene >= sceneCount)
            return badArgument("--scene " + std::to_string(scene) + ": the build list has scenes 0 to " +
                               std::to_string(sceneCount - 1));

#ifdef VELOSTRA_WITH_HOST
        DesktopHost hostApp = hostChoice == "java" ? javaHost(*engine) : pretendHost(*engine);
        engine->setHostBridge(hostApp.bridge.get());
        // Takes the bridge off the engine on every way out of this block, exceptions included. It
        // is declared after hostApp and so is destroyed before it, which means the engine is not
        // left pointing at a bridge that is gone.
        const struct DetachHost {
            engine::Engine& engine;
            ~DetachHost() { engine.setHostBridge(nullptr); }
        } detachHost{*engine};
#endif
        std::optional<engine::ReplayPlayer> player;
        if (recording) player.emplace(*recording, replayFile);
        // Without a window the whole recording is played in one call, and tellReplay then reads
        // the outcome from the player. With a window, the player is instead attached to the run
        // further down.
        if (player && headless) {
            player->playAll(*engine);
            return tellReplay(*player, replayFile);
        }
        std::optional<engine::ReplayRecorder> recorder;
        // The recorder has to be told the seed the engine was really made with: the typed one, or
        // else the default.
        if (!recordFile.empty()) recorder.emplace(*engine, recordFile, seed.value_or(engine::EngineSettings{}.seed), 0);
#ifdef VELOSTRA_WITH_AUTOPILOT
        if (soaking) {
            autopilot::SoakSettings settings;
            settings.matches = soakMatches;
            settings.firstSeed = seed.value_or(engine::EngineSettings{}.seed);
            // Copied only when typed; otherwise the 0 that soakGrowthLimit starts with would
            // replace the default in SoakSettings.
            if (app.count("--soak-growth-limit")) settings.growthLimitMiB = soakGrowthLimit;
            const autopilot::SoakReport report = autopilot::Soak::run(*engine, settings, std::cout);
            autopilot::Soak::print(report, settings, std::cout);
            return report.passed(settings) ? 0 : 1;
        }
        if (autopilotOn && headless) {
            const autopilot::MatchResult result =
                autopilot::HeadlessMatch::play(*engine, assignment, recorder ? &*recorder : nullptr);
            autopilot::HeadlessMatch::print(result, seed.value_or(engine::EngineSettings{}.seed), std::cout);
            // A result whose scene is below 1 counts as a failed match. The recording is finished
            // in either case, and failing to write it turns a 0 into a 1.
            return finishRecording(recorder, result.scene >= 1 ? 0 : 1);
        }
#endif
        desktop::WindowSettings windowSettings;
        windowSettings.fullScreen = fullScreen;
        // Either the flag or the environment variable is enough, so no option can undo a variable
        // that asks for OpenGL ES.
        windowSettings.openGlEs = openGlEs || desktop::WindowSettings::glesFromEnvironment();
        if (!windowSize.empty()) windowSettings.setSize(windowSize);
        std::string problem;
        const auto window = desktop::Window::open(windowSettings, problem);
        if (!window) {
            // A screenshot or a recording cannot be made up for by the demo, so these two requests
            // end with status 1, while other runs fall back to it.
            if (!screenshot.empty()) {
                std::cerr << "velostra: cannot take a screenshot: " << problem << "\n";
                return 1;
            }
            if (recorder) {
                std::cerr << "velostra: cannot record a match without a window: " << problem
                          << " (--record --headless --autopilot records the autopilot's)\n";
                return 1;
            }
            std::cout << "velostra: " << problem << "; playing a short headless demo instead\n";
            desktop::HeadlessDemo::Hooks hooks = demoHooks();
#ifdef VELOSTRA_WITH_HOST
            // Puts the host's work ahead of the game's own step. The old hook is moved into `step`
            // while the lambda is being built, before the lambda is assigned over it, so it is
            // neither lost nor made to call itself.
            hooks.beforeEachFrame = [&hostApp, step = std::move(hooks.beforeEachFrame)](engine::Engine& e) {
                hostApp.beforeEachFrame(desktop::HeadlessDemo::frameTime);
                if (step) step(e);
            };
#endif
            // No --scene and --scene 0 both go in as -1; scenes from 1 up are passed as they are.
            return desktop::HeadlessDemo::run(*engine, scene >= 1 ? scene : -1, hooks, std::cout);
        }
        const auto font = desktop::FontLocator::choose(std::getenv(desktop::FontLocator::overrideVariable.data()),
                                                         engine->assetFiles(), problem);
        if (!font) {
            std::cerr << "velostra: no UI font: " << problem << "\n";
            return 1;
        }
        desktop::AudioDevice audio;
        // Having no sound device does not stop the game; a line tells the player what is used
        // instead.
        if (audio.output() != desktop::AudioDevice::Output::Device) std::cout << "velostra: " << audio.description() << "\n";
        // A match started straight from the command line plays the level its launch would set up.
        if (const auto hooks = demoHooks(); scene >= 1 && hooks.launch) hooks.launch(*engine);
        desktop::RunOptions run;
        // No --scene means the main menu, scene 0.
        run.startScene = scene >= 0 ? scene : 0;
        run.frames = frames;
        run.screenshot = screenshot;
        run.script = std::move(script);
        run.safeLeft = insets->first;
        run.safeRight = insets->second;
#ifdef VELOSTRA_WITH_AUTOPILOT
        // The keyboard's walk counts frames, as a scripted one does: it plays on fixed ones.
        run.fixedFrames = keysOnly;
        if (autopilotOn) {
            // The captures are references to locals of main, which outlive the run. endFrame has
            // to follow beforeFrame, so that the keyboard closes a frame only after the driver has
            // acted in it; without --keys the keyboard is left alone.
            run.driver = [&driver, &engine, &keyboard, keysOnly] {
                driver.beforeFrame(*engine);
                if (keysOnly) keyboard.endFrame();
            };
        }
#endif
#ifdef VELOSTRA_WITH_HOST
        run.beforeEachFrame = hostApp.beforeEachFrame;
#endif
        // A run has one tap, taken by the recorder or by the player. They cannot compete for it,
        // because --record and --replay were turned down together.
        if (recorder) run.tap = &*recorder;
        if (player) {
            // Starts the random source again from the recording's seed, so that numbers drawn
            // since the engine was made cannot shift those the replay gets.
            engine->random().seed(recording->seed);
            run.tap = &*player;
        }
        // Declared last and so destroyed first, while the engine, window, audio and font it was
        // given still exist.
        desktop::DesktopApp desktopApp(*engine, *window, audio, *font);
        const int status = desktopApp.run(run);
        // A replay whose run failed skips its report: with no recorder, finishRecording hands the
        // run's status back unchanged.
        if (player && status == 0) return tellReplay(*player, replayFile);
        return finishRecording(recorder, status);
    } catch (const std::exception& e) {
        // By now the block's locals have been destroyed, so the host is already detached and the
        // engine gone when this line is printed.
        std::cerr << "velostra: " << e.what() << "\n";
        return 1;
    }
}
