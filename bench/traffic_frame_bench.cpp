// One frame of a match with the full traffic pool and two enemy cars on the road (level 4 of gameplay
// scene 1, gas held, the turbo ram kept off), beside a bare Bullet step of the same bodies in the same
// run (bench/BareMatch.hpp: every box put where the match has it before each bare step, untimed, and
// the player car's rays of each step). Frames of one physics step each. Reports our frame, the bare
// step, their ratio, the heap allocations per frame after warm-up (Bullet's own included) and how
// many cars were on the road.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/BareMatch.hpp"
#include "bench/BulletAllocations.hpp"
#include "bench/CountedFrames.hpp"
#include "bench/RoadCount.hpp"
#include "bench/RunningMatch.hpp"
#include "bench/SideBySide.hpp"
#include "game/enemies/enemyCar_AI.hpp"
#include "game/signals/PickupSignals.hpp"

namespace {

constexpr int twoEnemiesLevel = 4;
constexpr float settleSeconds = 20.0f;  // both enemies out, the pool recycling

/// The spawner's first two slots brought back at once when parked (it takes up to 3 s), so that two
/// enemies are on the road nearly all the time.
void keepOnRoad(bench::RunningMatch& match, const std::vector<game::enemyCar_AI*>& enemies) {
    const engine::Object* camera = match.engine().findByName("Main Camera");
    for (std::size_t slot = 0; slot < 2 && slot < enemies.size() && camera; ++slot) {
        engine::Object& car = enemies[slot]->object();
        if (car.activeSelf()) continue;
        car.transform().setPosition({0, 0.5f, camera->transform().position().z + (slot == 0 ? 150.0f : 200.0f)});
        car.setActive(true);
    }
}

/// The ramp truck the car meets early on leaves the turbo ram armed for good, and under it every car
/// is passable: a road of triggers. Measured here is the road of solid cars.
void disarmTurbo() { game::signals::nitrousUpgrade_Script::nitrousHit = false; }

void BM_TrafficFrameOverBareStep(benchmark::State& state) {
    bench::RunningMatch match(twoEnemiesLevel, settleSeconds, engine::Engine::fixedStep);
    bench::warmUp(match.engine(), static_cast<int>(settleSeconds / engine::Engine::fixedStep), [&] {
        disarmTurbo();
        match.frame();
    });
    bench::BareMatch bare(match.engine());
    bench::RoadCount road(match.engine());
    std::size_t ourAllocations = 0, bulletDuringFrames = 0;
    std::vector<game::enemyCar_AI*> enemyCars;
    match.engine().findComponents(enemyCars, true);
    bench::compareSideBySide(
        state,
        [&](int) {
            const std::size_t before = bench::heapAllocations();
            const std::size_t bulletBefore = bench::bulletAllocations();
            const double seconds = bench::timed([&] { match.frame(); });
            ourAllocations += bench::heapAllocations() - before;
            bulletDuringFrames += bench::bulletAllocations() - bulletBefore;
            keepOnRoad(match, enemyCars);
            disarmTurbo();
            road.count(match.engine());
            return seconds;
        },
        [&](int) {
            bare.follow();
            return bench::timed([&] { bare.step(); });
        });
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(ourAllocations) / frames);
    state.counters["bullet_allocs_per_frame"] = benchmark::Counter(static_cast<double>(bulletDuringFrames) / frames);
    state.counters["enemies_on_road"] = road.average(bench::RoadCount::Enemies);
    state.counters["traffic_on_road"] = road.average(bench::RoadCount::Traffic);
    state.counters["bare_cars"] = bare.cars();
    state.counters["bare_cars_on_road"] = bare.carsOnRoad();
    if (match.errors() > 0) state.SkipWithError("the match logged errors");
}
BENCHMARK(BM_TrafficFrameOverBareStep)->UseManualTime()->Iterations(30000);

}  // namespace

int main(int argc, char** argv) {
    bench::countBulletAllocations();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
