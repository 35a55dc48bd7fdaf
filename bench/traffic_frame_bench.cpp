// One frame of a match with the full traffic pool and two enemy cars on the road (level 4 of gameplay
// scene 1, gas held), beside a bare Bullet step of the same bodies in the same run: the cars' solid
// boxes driven along the road at their speeds, their sensing boxes carried with them, the road's
// static boxes, and the player car's rays of each step (bench/BareMatch.hpp). Frames of one physics
// step each. Reports our frame, the bare step, their ratio, the heap allocations per frame after
// warm-up (Bullet's own included) and how many cars were on the road.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cstdlib>
#include <vector>

#include "bench/BareMatch.hpp"
#include "bench/BulletAllocations.hpp"
#include "bench/CountedFrames.hpp"
#include "bench/RunningMatch.hpp"
#include "bench/SideBySide.hpp"
#include "game/enemies/enemyCar_AI.hpp"
#include "game/traffic/KZ_TrafficCar.hpp"

namespace {

constexpr int twoEnemiesLevel = 4;
constexpr float settleSeconds = 20.0f;  // both enemies out, the pool recycling

template <class Car>
int onRoad(engine::Engine& engine) {
    std::vector<Car*> cars;
    engine.findComponents(cars);
    return static_cast<int>(cars.size());
}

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

void BM_TrafficFrameOverBareStep(benchmark::State& state) {
    bench::RunningMatch match(twoEnemiesLevel, settleSeconds, engine::Engine::fixedStep);
    match.warmUpTraffic();
    match.play(settleSeconds);
    bench::BareMatch bare(match.engine(), [&] { match.frame(); });
    for (int i = 0; i < 200; ++i) bare.step();
    std::size_t ourAllocations = 0, bulletDuringFrames = 0;
    long enemies = 0, traffic = 0;
    std::vector<game::enemyCar_AI*> enemyCars;
    match.engine().findComponents(enemyCars, true);
    bench::compareSideBySide(
        state,
        [&](int) {
            const std::size_t before = bench::allocationCount;
            const std::size_t bulletBefore = bench::bulletAllocationCount;
            const double seconds = bench::timed([&] { match.frame(); });
            ourAllocations += bench::allocationCount - before;
            bulletDuringFrames += bench::bulletAllocationCount - bulletBefore;
            keepOnRoad(match, enemyCars);
            enemies += onRoad<game::enemyCar_AI>(match.engine());
            traffic += onRoad<game::KZ_TrafficCar>(match.engine());
            return seconds;
        },
        [&](int) { return bench::timed([&] { bare.step(); }); });
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(ourAllocations) / frames);
    state.counters["bullet_allocs_per_frame"] = benchmark::Counter(static_cast<double>(bulletDuringFrames) / frames);
    state.counters["enemies_on_road"] = benchmark::Counter(static_cast<double>(enemies) / frames);
    state.counters["traffic_on_road"] = benchmark::Counter(static_cast<double>(traffic) / frames);
    state.counters["bare_cars"] = bare.cars();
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
