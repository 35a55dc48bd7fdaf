// Loading scenes as they grow, each load with the frame that follows it and the unload the next load
// makes. The fitted complexity of each should read O(N): a load must cost in step with what it holds.
//   LoadGrownScene: level 1's scene with N more traffic cars and N more car cameras (each a template
//     of some thirty objects, each camera looking the scene up by name when the player's car is spawned).
//   LoadTemplateOfManyComponents: one object whose template has N components, each of them set again
//     by the scene's entry for it (the n-th entry of a class sets the template's n-th of that class).
//   LoadRepeatedGameplay: level 1's objects over and over, side by side, until the load makes about N
//     components.
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Engine.hpp"
#include "engine/TemporaryFolder.hpp"
#include "game/GameSetup.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

json readJson(const fs::path& file) { return json::parse(std::ifstream(file)); }
void writeJson(const fs::path& file, const json& document) { std::ofstream(file) << document.dump(); }

/// The game's assets in a folder of their own, scene 1 changed by `grow`.
template <class Grow>
void writeAssets(const fs::path& root, const Grow& grow) {
    fs::copy(VELOSTRA_ASSET_ROOT, root, fs::copy_options::recursive);
    const fs::path scene = root / "scenes" / "Gameplay1.json";
    json document = readJson(scene);
    grow(document, root);
    writeJson(scene, document);
}

/// Loads scene 1 and runs its first frame for each iteration.
void loadEachIteration(benchmark::State& state, engine::Engine& engine) {
    for (auto _ : state) {
        if (!engine.loadSceneNow(1)) state.SkipWithError("scene 1 did not load");
        engine.frame(1.0f / 60.0f);
    }
    state.counters["components"] = static_cast<double>(engine.components().size());
}

engine::EngineSettings settingsFor(const engine::TemporaryFolder& folder) {
    return {folder.path() / "assets", folder.path() / "preferences.json", 1, [](auto, auto) {}};
}

void BM_LoadGrownScene(benchmark::State& state) {
    const int extra = static_cast<int>(state.range(0));
    engine::TemporaryFolder folder("velostra-scene-load-bench");
    writeAssets(folder.path() / "assets", [&](json& scene, const fs::path&) {
        for (int i = 0; i < extra; ++i) {
            scene["objects"].push_back({{"template", "TrafficSaloon"},
                                        {"name", "extra car " + std::to_string(i)},
                                        {"position", {0, 0, 1000 + 10 * i}}});
            scene["objects"].push_back({{"template", "MainCamera"}, {"name", "extra camera " + std::to_string(i)}});
        }
    });
    engine::Engine engine(settingsFor(folder));
    game::setUpGame(engine);
    loadEachIteration(state, engine);
    state.SetComplexityN(extra);
}

void BM_LoadTemplateOfManyComponents(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::TemporaryFolder folder("velostra-scene-load-bench");
    writeAssets(folder.path() / "assets", [&](json& scene, const fs::path& root) {
        json lamps = json::array();
        for (int i = 0; i < count; ++i) lamps.push_back({{"type", "Light"}, {"range", 1 + i % 40}});
        writeJson(root / "templates" / "ManyLamps.json", {{"name", "lamps"}, {"components", lamps}});
        for (json& lamp : lamps) lamp["intensity"] = 2;
        scene["objects"].push_back({{"template", "ManyLamps"}, {"name", "lamps"}, {"components", lamps}});
    });
    engine::Engine engine(settingsFor(folder));
    game::setUpGame(engine);
    loadEachIteration(state, engine);
    state.SetComplexityN(count);
}

constexpr double copySpacing = 3000;  // world units along x; 32 copies stay within the plausible

/// Components a load of scene 1 makes, as it ships.
std::size_t componentsOfOneGameplayLoad() {
    static const std::size_t count = [] {
        engine::TemporaryFolder folder("velostra-scene-load-bench");
        writeAssets(folder.path() / "assets", [](json&, const fs::path&) {});
        engine::Engine engine(settingsFor(folder));
        game::setUpGame(engine);
        engine.loadSceneNow(1);
        engine.frame(1.0f / 60.0f);
        return engine.components().size();
    }();
    return count;
}

void BM_LoadRepeatedGameplay(benchmark::State& state) {
    const std::size_t wanted = static_cast<std::size_t>(state.range(0));
    const std::size_t copies = std::max<std::size_t>(1, (wanted + componentsOfOneGameplayLoad() / 2) / componentsOfOneGameplayLoad());
    engine::TemporaryFolder folder("velostra-scene-load-bench");
    writeAssets(folder.path() / "assets", [&](json& scene, const fs::path&) {
        const json original = scene["objects"];
        for (std::size_t copy = 1; copy < copies; ++copy) {
            for (json object : original) {
                // Side by side, so that the copies' cars do not all touch one another.
                json& position = object["position"];
                if (position.is_null()) position = {0, 0, 0};
                position[0] = position[0].get<double>() + copySpacing * static_cast<double>(copy);
                scene["objects"].push_back(object);
            }
        }
    });
    engine::Engine engine(settingsFor(folder));
    game::setUpGame(engine);
    loadEachIteration(state, engine);
    state.SetComplexityN(static_cast<benchmark::IterationCount>(engine.components().size()));
    state.counters["copies"] = static_cast<double>(copies);
}

}  // namespace

BENCHMARK(BM_LoadGrownScene)->ArgName("extra")->RangeMultiplier(2)->Range(200, 3200)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_LoadTemplateOfManyComponents)
    ->ArgName("components")
    ->RangeMultiplier(2)
    ->Range(1 << 10, 1 << 16)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_LoadRepeatedGameplay)
    ->ArgName("components")
    ->RangeMultiplier(2)
    ->Range(1 << 10, 1 << 16)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

BENCHMARK_MAIN();
