#include <CLI/CLI.hpp>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "desktop/AudioDevice.hpp"
#include "desktop/DesktopApp.hpp"
#include "desktop/FontLocator.hpp"
#include "desktop/HeadlessDemo.hpp"
#include "desktop/ScriptedInput.hpp"
#include "desktop/Window.hpp"
#include "engine/Engine.hpp"

#ifdef VELOSTRA_WITH_GAME
#include "game/GameDemo.hpp"
#include "game/GameSetup.hpp"
#endif
#ifdef VELOSTRA_WITH_HOST
#include "host/DesktopHostBridge.hpp"
#endif

namespace {

constexpr int exitBadArgument = 2;

std::filesystem::path assetRoot() {
    if (const char* overridden = std::getenv("VELOSTRA_ASSETS"); overridden && *overridden) return overridden;
    return VELOSTRA_ASSET_ROOT;
}

std::unique_ptr<engine::Engine> makeEngine(const std::string& preferencesFile) {
    engine::EngineSettings settings;
    settings.assetRoot = assetRoot();
    settings.preferencesFile = preferencesFile.empty() ? engine::Preferences::defaultPath() : std::filesystem::path(preferencesFile);
    auto engine = std::make_unique<engine::Engine>(std::move(settings));
#ifdef VELOSTRA_WITH_GAME
    game::setUpGame(*engine);
#endif
    return engine;
}

desktop::HeadlessDemo::Hooks demoHooks() {
#ifdef VELOSTRA_WITH_GAME
    return {game::GameDemo::launch, game::GameDemo::step, game::GameDemo::describe};
#else
    return {};
#endif
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app("Velostra: car combat on an endless highway.", "velostra");
    std::string screenshot, preferencesFile, windowSize;
    std::vector<std::string> keys, clicks;
    int frames = 0, scene = -1;
    bool fullScreen = false;
    app.add_option("--screenshot", screenshot, "run --frames frames at 1/60 s each, then save the window as this PNG");
    app.add_option("--frames", frames, "number of frames to run (default: until the window closes; 60 with --screenshot)")
        ->check(CLI::Range(1, 100000000));
    app.add_option("--scene", scene, "build index of the scene to start in (default 0, the main menu; 1 to 4 play level 1 there)")
        ->check(CLI::Range(0, 1000));
    app.add_option("--prefs", preferencesFile, "preferences file (default: in the user's data folder)");
    app.add_flag("--fullscreen", fullScreen, "start in full screen (F11 toggles)");
    app.add_option("--size", windowSize, "window size in pixels, as WIDTHxHEIGHT (default 1280x720)")
        ->check([](const std::string& text) {
            return desktop::WindowSettings().setSize(text) ? std::string() : "expected WIDTHxHEIGHT, each 64 to 8192";
        });
    app.add_option("--key", keys,
                   "press a key at a frame, as KEY@FRAME (let go the next frame) or KEY@FRAME-UNTIL; key names as "
                   "SDL spells them: Escape, P, Space, Left, Right, M, C (repeatable)");
    app.add_option("--click", clicks,
                   "click an on-screen button at a frame with the mouse, as PATH@FRAME or PATH@FRAME-UNTIL; PATH is "
                   "the button's object path or name, e.g. \"main manue/play button\" (repeatable)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "velostra: " << e.what() << " (see --help)\n";
        return exitBadArgument;
    }
    if (!screenshot.empty() && frames == 0) frames = 60;
    desktop::ScriptedInput script;
    try {
        for (const std::string& key : keys) script.add(desktop::ScriptedInput::parseKey(key));
        for (const std::string& click : clicks) script.add(desktop::ScriptedInput::parseClick(click));
    } catch (const std::invalid_argument& e) {
        std::cerr << "velostra: " << e.what() << " (see --help)\n";
        return exitBadArgument;
    }

    try {
        const auto engine = makeEngine(preferencesFile);
        const int sceneCount = static_cast<int>(engine->buildList().size());
        if (scene >= sceneCount) {
            std::cerr << "velostra: --scene " << scene << ": the build list has scenes 0 to " << sceneCount - 1 << "\n";
            return exitBadArgument;
        }

#ifdef VELOSTRA_WITH_HOST
        // No phone around it: reports go to a log, and rewarded adverts are pretended.
        host::DesktopHostSettings hostSettings;
        hostSettings.reportLog = host::DesktopHostBridge::reportLogBeside(engine->preferences().path());
        host::DesktopHostBridge hostBridge(*engine, std::move(hostSettings));
        engine->setHostBridge(&hostBridge);
        const struct DetachHost {
            engine::Engine& engine;
            ~DetachHost() { engine.setHostBridge(nullptr); }
        } detachHost{*engine};
#endif
        desktop::WindowSettings windowSettings;
        windowSettings.fullScreen = fullScreen;
        if (!windowSize.empty()) windowSettings.setSize(windowSize);
        std::string problem;
        const auto window = desktop::Window::open(windowSettings, problem);
        if (!window) {
            if (!screenshot.empty()) {
                std::cerr << "velostra: cannot take a screenshot: " << problem << "\n";
                return 1;
            }
            std::cout << "velostra: " << problem << "; playing a short headless demo instead\n";
            return desktop::HeadlessDemo::run(*engine, scene >= 1 ? scene : -1, demoHooks(), std::cout);
        }
        const auto font = desktop::FontLocator::find(std::getenv(desktop::FontLocator::overrideVariable.data()), problem);
        if (!font) {
            std::cerr << "velostra: no UI font: " << problem << "\n";
            return 1;
        }
        desktop::AudioDevice audio;
        if (audio.output() != desktop::AudioDevice::Output::Device) std::cout << "velostra: " << audio.description() << "\n";
        // A match started straight from the command line plays the level its launch would set up.
        if (const auto hooks = demoHooks(); scene >= 1 && hooks.launch) hooks.launch(*engine);
        desktop::RunOptions run{scene >= 0 ? scene : 0, frames, screenshot, {}, std::move(script)};
#ifdef VELOSTRA_WITH_HOST
        run.beforeEachFrame = [&hostBridge](float seconds) { hostBridge.update(seconds); };
#endif
        desktop::DesktopApp desktopApp(*engine, *window, audio, *font);
        return desktopApp.run(run);
    } catch (const std::exception& e) {
        std::cerr << "velostra: " << e.what() << "\n";
        return 1;
    }
}
