// One frame of a running match in gameplay scene 1: match core, road pool, chase camera and the player
// car driving on its physics at top speed, after the countdown and the briefing. Reports the time per frame and the heap
// allocations per frame (the frame loop should make none).
#include <benchmark/benchmark.h>

#include "bench/CountedFrames.hpp"
#include "bench/RunningMatch.hpp"

namespace {

using bench::RunningMatch;

void GameplayFrame(benchmark::State& state) {
    RunningMatch match;
    match.warmUpTraffic();
    const double allocations = bench::allocationsPerFrame(state, [&match] { match.frame(); });
    state.counters["car_kmh"] = match.carSpeed();
    if (match.errors() > 0) state.SkipWithError("the match logged errors");
    state.counters["allocs_per_frame"] = allocations;
}
BENCHMARK(GameplayFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
