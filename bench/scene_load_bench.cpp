// Loading a gameplay scene as it grows: level 1's scene with N more traffic cars and N more car
// cameras (each a template of some thirty objects, each camera looking the scene up by name when the
// player's car is spawned). Reports the time per load and per object; the fitted complexity should
// read O(N): a load must cost in step with what it holds.
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Engine.hpp"
#include "engine/TemporaryFolder.hpp"
#include "game/GameSetup.hpp"

namespace {

namespace fs = std::filesystem;

/// The game's assets, with `extra` cars and cameras more in scene 1.
void writeGrownAssets(const fs::path& root, int extra) {
    fs::copy(VELOSTRA_ASSET_ROOT, root, fs::copy_options::recursive);
    const fs::path scene = root / "scenes" / "Gameplay1.json";
    nlohmann::json document = nlohmann::json::parse(std::ifstream(scene));
    for (int i = 0; i < extra; ++i) {
        document["objects"].push_back(
            {{"template", "TrafficSaloon"}, {"name", "extra car " + std::to_string(i)}, {"position", {0, 0, 1000 + 10 * i}}});
        document["objects"].push_back({{"template", "MainCamera"}, {"name", "extra camera " + std::to_string(i)}});
    }
    std::ofstream(scene) << document.dump();
}

void BM_LoadGrownScene(benchmark::State& state) {
    const int extra = static_cast<int>(state.range(0));
    engine::TemporaryFolder folder("velostra-scene-load-bench");
    writeGrownAssets(folder.path() / "assets", extra);
    engine::Engine engine({folder.path() / "assets", folder.path() / "preferences.json", 1, [](auto, auto) {}, {}});
    game::setUpGame(engine);
    for (auto _ : state) {
        // The load, the frame that spawns the player's car, and the unload the next load makes.
        if (!engine.loadSceneNow(1)) state.SkipWithError("scene 1 did not load");
        engine.frame(1.0f / 60.0f);
    }
    state.SetComplexityN(extra);
    state.counters["components"] = static_cast<double>(engine.components().size());
}

}  // namespace

BENCHMARK(BM_LoadGrownScene)->ArgName("extra")->RangeMultiplier(2)->Range(200, 3200)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

BENCHMARK_MAIN();
