// A level-10 match as it is played: launched from the main menu and driven by the autopilot, with
// its traffic, two enemies, the bullets of both sides and the pick-ups on the road.
//  - Level10Frame: one frame of one physics step, beside two bare Bullet steps of the same bodies
//    under the same rules in the same run: one made as the game makes its world (ratio) and one with
//    Bullet's defaults (default_ratio); the broadphase pairs of each step (our_pairs, bare_pairs) and
//    the heap allocations after warm-up. With the scene's own traffic pool (traffic_pool 0) and pools
//    of 10, 25, 50, 100 and 400 cars, on a road of solid cars (ram 0: the turbo ram kept disarmed) or
//    as played (ram 1: after the ramp truck the ram stays armed and the cars are passable).
//  - LoadScene: loading each scene (the menu, then the four gameplay scenes) and its first frame;
//    first_ms is the first load of the process, which reads the files.
//  - HeadlessMatch: whole level-10 matches as `velostra --headless --autopilot` plays them, in
//    simulated seconds per wall second.
// The drawn frame is measured by draw_frame_bench (it needs a display); scripts/match_bench.sh runs both.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cstdlib>
#include <vector>

#include "autopilot/HeadlessMatch.hpp"
#include "bench/AutopilotMatch.hpp"
#include "bench/BareMatch.hpp"
#include "bench/BulletAllocations.hpp"
#include "bench/CountedFrames.hpp"
#include "bench/RoadCount.hpp"
#include "bench/SideBySide.hpp"
#include "game/frontend/LevelCatalogue.hpp"
#include "physics/PhysicsWorld.hpp"

namespace {

void Level10Frame(benchmark::State& state) {
    bench::MatchPlan plan;
    plan.trafficCars = static_cast<int>(state.range(0));
    plan.ramAllowed = state.range(1) != 0;
    bench::AutopilotMatch match(plan);
    bench::BareMatch bare(match.engine());
    bench::BareMatch defaults(match.engine(), bench::BareSetup::Defaults);
    bench::RoadCount road(match.engine());
    const physics::PhysicsWorld& physics = *physics::PhysicsWorld::of(match.engine());
    std::size_t ourAllocations = 0, bulletDuringFrames = 0;
    long ourPairs = 0;
    bench::compareSideBySide(
        state,
        [&](int) {
            match.drive();
            const std::size_t before = bench::heapAllocations();
            const std::size_t bulletBefore = bench::bulletAllocations();
            const double seconds = bench::timed([&] { match.frame(); });
            ourAllocations += bench::heapAllocations() - before;
            bulletDuringFrames += bench::bulletAllocations() - bulletBefore;
            ourPairs += physics.broadphasePairs();
            road.count(match.engine());
            return seconds;
        },
        [&](int) {
            bare.follow();
            return bench::timed([&] { bare.step(); });
        },
        [&](int) {
            defaults.follow();
            return bench::timed([&] { defaults.step(); });
        });
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(ourAllocations) / frames);
    state.counters["bullet_allocs_per_frame"] = benchmark::Counter(static_cast<double>(bulletDuringFrames) / frames);
    state.counters["our_pairs"] = static_cast<double>(ourPairs) / frames;
    state.counters["bare_pairs"] = bare.pairs();
    state.counters["traffic"] = road.average(bench::RoadCount::Traffic);
    state.counters["enemies"] = road.average(bench::RoadCount::Enemies);
    state.counters["bullets"] = road.average(bench::RoadCount::Bullets);
    state.counters["pickups"] = road.average(bench::RoadCount::Pickups);
    state.counters["bare_cars"] = bare.cars();
    state.counters["bare_cars_on_road"] = bare.carsOnRoad();
    state.counters["bare_boxes"] = bare.boxes();
    state.counters["scene"] = match.scene();
    if (match.errors() > 0) state.SkipWithError("the match logged errors");
}
BENCHMARK(Level10Frame)
    ->ArgNames({"traffic_pool", "ram"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({10, 0})
    ->Args({25, 0})
    ->Args({50, 0})
    ->Args({100, 0})
    ->Args({400, 0})
    ->Args({400, 1})
    ->UseManualTime()
    ->Iterations(20000);

void LoadScene(benchmark::State& state) {
    const int scene = static_cast<int>(state.range(0));
    bench::BenchGame game;
    game::LevelCatalogue::writeMatchParameters(game::LevelCatalogue::level(scene <= 1 ? 1 : 10));
    // The first load reads and parses the scene's files; later ones (a restart) find them parsed.
    const double first = bench::timed([&] {
        game.engine().loadSceneNow(scene);
        game.engine().frame(bench::frameTime);
    });
    state.counters["first_ms"] = first * 1e3;
    for (auto _ : state) {
        // The load, its first frame, and the unload the next load makes.
        if (!game.engine().loadSceneNow(scene)) state.SkipWithError("the scene did not load");
        game.engine().frame(bench::frameTime);
    }
    state.counters["components"] = static_cast<double>(game.engine().components().size());
    if (game.errors() > 0) state.SkipWithError("the load logged errors");
}
BENCHMARK(LoadScene)->ArgName("scene")->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

void HeadlessMatch(benchmark::State& state) {
    std::uint64_t seed = 0;
    double simulated = 0, wall = 0;
    int won = 0;
    for (auto _ : state) {
        bench::BenchGame game(++seed);
        const autopilot::MatchResult result = autopilot::HeadlessMatch::play(game.engine(), {10, 3, false});
        state.SetIterationTime(result.wallSeconds);
        simulated += static_cast<double>(result.frames) * autopilot::HeadlessMatch::frameTime;
        wall += result.wallSeconds;
        won += result.won ? 1 : 0;
        if (result.scene < 1) state.SkipWithError("the match did not start");
    }
    state.counters["simulated_s_per_wall_s"] = wall > 0 ? simulated / wall : 0;
    state.counters["match_s"] = simulated / static_cast<double>(seed);
    state.counters["won"] = won;
}
BENCHMARK(HeadlessMatch)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    bench::countBulletAllocations();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
