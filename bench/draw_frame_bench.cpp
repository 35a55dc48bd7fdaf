// The desktop renderer drawing a running match on the road of gameplay scene 1 (about a thousand
// meshes loaded) with 0, 50 and 100 more cars ahead of the player's, seen through the chase camera.
// Reports the time per drawn frame (finished on the GPU), the meshes loaded and drawn and the draw
// calls. And a level-10 match played by the autopilot, each drawn frame a game frame and its
// drawing, the UI included, as the game's window draws it, with the CPU time of all its threads
// (llvmpipe rasterises on its own). Needs a display: run it under xvfb-run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <string>

#include "bench/AutopilotMatch.hpp"
#include "bench/RunningMatch.hpp"
#include "bench/SideBySide.hpp"
#include "desktop/FontAtlas.hpp"
#include "desktop/FontLocator.hpp"
#include "desktop/ParticleRenderer.hpp"
#include "desktop/Renderer.hpp"
#include "desktop/SceneView.hpp"
#include "desktop/UiRenderer.hpp"
#include "desktop/UiView.hpp"
#include "desktop/Window.hpp"
#include "engine/scene/Mesh.hpp"

namespace {

constexpr int lanes = 4;
constexpr float laneWidth = 3.5f;
constexpr float carGap = 10;

/// A car as the game's templates build one: a body and four wheels.
void addCar(engine::Engine& engine, engine::Vec3 place) {
    engine::Object& car = engine.createObject("bench car");
    car.transform().setPosition(place);
    auto& body = car.addComponent<engine::Mesh>();
    body.shape = engine::MeshShape::Car;
    body.size = {2, 1.5f, 4.5f};
    body.color = {0.2f, 0.4f, 0.9f, 1};
    for (const engine::Vec3 wheel : {engine::Vec3{-1, -0.4f, 1.5f}, {1, -0.4f, 1.5f}, {-1, -0.4f, -1.5f}, {1, -0.4f, -1.5f}}) {
        engine::Object& part = engine.createObject("wheel", &car);
        part.transform().setLocalPosition(wheel);
        part.transform().setLocalEulerAngles({0, 0, 90});
        auto& mesh = part.addComponent<engine::Mesh>();
        mesh.shape = engine::MeshShape::Cylinder;
        mesh.size = {0.7f, 0.3f, 0.7f};
        mesh.color = {0.08f, 0.08f, 0.09f, 1};
    }
}

void drawFrames(benchmark::State& state, desktop::Window* window) {
    bench::RunningMatch match;
    engine::Engine& engine = match.engine();
    const engine::Object* player = engine.findWithTag("Player");
    const engine::Vec3 ahead = player ? player->transform().position() : engine::Vec3{};
    for (int i = 0; i < state.range(0); ++i) {
        addCar(engine, {ahead.x + (float(i % lanes) - 1.5f) * laneWidth, 0.75f, ahead.z + 12 + float(i / lanes) * carGap});
    }
    desktop::Renderer renderer;
    desktop::SceneView scene;
    const auto draw = [&] {
        scene.gather(engine);
        renderer.draw(scene.camera(), scene.lighting(), scene.items(), scene.glows(), window->width(), window->height());
        glFinish();
    };
    draw();
    for (auto _ : state) draw();
    const desktop::RenderStats& stats = renderer.stats();
    state.counters["meshes_loaded"] = stats.meshesLoaded;
    state.counters["meshes_drawn"] = stats.meshesDrawn;
    state.counters["draw_calls"] = stats.meshDrawCalls;
    if (match.errors() > 0) state.SkipWithError("the match logged errors");
}
// The CPU time of every thread of the process: llvmpipe's rasterising threads with the drawing one.
double processCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Besides the meshes' calls: the sky, the lamp glows and the UI's one batch.
constexpr int callsBesideMeshes = 3;

void drawLevel10Frames(benchmark::State& state, desktop::Window* window) {
    std::string problem;
    const auto font = desktop::FontLocator::find(nullptr, problem);
    if (!font) {
        state.SkipWithError(("no UI font: " + problem).c_str());
        return;
    }
    bench::AutopilotMatch match(bench::MatchPlan{});
    engine::Engine& engine = match.engine();
    desktop::Renderer renderer;
    desktop::ParticleRenderer particles;
    desktop::FontAtlas atlas(*font);
    desktop::UiRenderer ui(atlas);
    desktop::SceneView scene;
    desktop::UiView widgets;
    // As the game's window draws a frame.
    const auto draw = [&] {
        engine.uiLayout().setScreen({window->width(), window->height()});
        scene.gather(engine);
        renderer.draw(scene.camera(), scene.lighting(), scene.items(), scene.glows(), window->width(), window->height());
        particles.draw(scene.camera(), scene.lighting(), scene.particles(), window->width(), window->height());
        ui.begin(engine.uiLayout());
        widgets.draw(engine, ui, nullptr);
        ui.end();
        glFinish();
    };
    double gameSeconds = 0, drawSeconds = 0, drawCpuSeconds = 0;
    long long meshCalls = 0, meshesDrawn = 0, farMeshes = 0;
    for (auto _ : state) {
        match.drive();
        const double game = bench::timed([&] { match.frame(); });
        const double cpuBefore = processCpuSeconds();
        const double drawing = bench::timed(draw);
        drawCpuSeconds += processCpuSeconds() - cpuBefore;
        state.SetIterationTime(game + drawing);
        gameSeconds += game;
        drawSeconds += drawing;
        meshCalls += renderer.stats().meshDrawCalls;
        meshesDrawn += renderer.stats().meshesDrawn;
        farMeshes += renderer.stats().farMeshesDrawn;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["game_ms"] = gameSeconds * 1e3 / frames;
    state.counters["draw_ms"] = drawSeconds * 1e3 / frames;
    state.counters["draw_cpu_ms"] = drawCpuSeconds * 1e3 / frames;
    state.counters["draw_calls"] = static_cast<double>(meshCalls) / frames + callsBesideMeshes;
    state.counters["meshes_drawn"] = static_cast<double>(meshesDrawn) / frames;
    state.counters["far_meshes"] = static_cast<double>(farMeshes) / frames;
    state.counters["meshes_loaded"] = renderer.stats().meshesLoaded;
    state.counters["scene"] = match.scene();
    if (match.errors() > 0) state.SkipWithError("the match logged errors");
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // One window for every run: opening one per run asks more of a busy X server than the drawing.
    std::string problem;
    desktop::WindowSettings settings;
    settings.vsync = false;
    const std::unique_ptr<desktop::Window> window = desktop::Window::open(settings, problem);
    if (!window) {
        std::fprintf(stderr, "draw_frame_bench needs a display (run it under xvfb-run): %s\n", problem.c_str());
        return 1;
    }
    benchmark::RegisterBenchmark("BM_DrawFrame", drawFrames, window.get())
        ->ArgName("cars")
        ->Arg(0)
        ->Arg(50)
        ->Arg(100)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(1.0);
    benchmark::RegisterBenchmark("BM_DrawLevel10Frame", drawLevel10Frames, window.get())
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1000);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
