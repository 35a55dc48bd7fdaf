// Time to the first frame: from building the desktop front end on a fresh game (the title menu's scene
// and its sounds) to its first frame drawn and finished on the GPU, as a player starting the game waits
// for it after the window opens. Needs a display: run it under xvfb-run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "desktop/AudioDevice.hpp"
#include "desktop/DesktopApp.hpp"
#include "desktop/FontLocator.hpp"
#include "desktop/Window.hpp"
#include "engine/Engine.hpp"
#include "engine/TemporaryFolder.hpp"
#include "game/GameSetup.hpp"

namespace {

struct Display {
    std::unique_ptr<desktop::Window> window;
    desktop::FontChoice font;
};

void firstFrame(benchmark::State& state, const Display* display) {
    for (auto _ : state) {
        engine::TemporaryFolder folder("velostra-first-frame");
        engine::EngineSettings settings;
        settings.assetRoot = VELOSTRA_ASSET_ROOT;
        settings.preferencesFile = folder.path() / "preferences.json";
        settings.logSink = [](engine::Log::Level, std::string_view) {};
        engine::Engine engine(std::move(settings));
        game::setUpGame(engine);
        desktop::AudioDevice audio;
        desktop::RunOptions options;
        options.frames = 1;
        const auto start = std::chrono::steady_clock::now();
        std::optional<desktop::DesktopApp> app;
        app.emplace(engine, *display->window, audio, display->font);
        if (app->run(options) != 0) state.SkipWithError("the title menu did not load");
        glFinish();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::string problem;
    desktop::WindowSettings settings;
    settings.vsync = false;
    Display display{desktop::Window::open(settings, problem), {}};
    if (!display.window) {
        std::fprintf(stderr, "first_frame_bench needs a display (run it under xvfb-run): %s\n", problem.c_str());
        return 1;
    }
    const auto font = desktop::FontLocator::find(nullptr, problem);
    if (!font) {
        std::fprintf(stderr, "first_frame_bench needs the UI font: %s\n", problem.c_str());
        return 1;
    }
    display.font = *font;
    benchmark::RegisterBenchmark("BM_TimeToFirstFrame", firstFrame, &display)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
