// Two ways of doing the same work timed in turn within one benchmark, so that machine noise falls
// on both alike.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

namespace bench {

/// Seconds `work` takes.
template <class Work>
double timed(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// Each iteration runs `ours(n)` then `bare(n)` (n counting from 1), each returning the seconds it
/// measured, and reports ours_us, bare_us and their ratio. Register with UseManualTime().
template <class Ours, class Bare>
void compareSideBySide(benchmark::State& state, Ours&& ours, Bare&& bare) {
    double ourTime = 0, bareTime = 0;
    int n = 0;
    for (auto _ : state) {
        ++n;
        const double a = ours(n);
        const double b = bare(n);
        ourTime += a;
        bareTime += b;
        state.SetIterationTime(a + b);
    }
    if (n == 0) return;
    state.counters["ours_us"] = benchmark::Counter(ourTime * 1e6 / n);
    state.counters["bare_us"] = benchmark::Counter(bareTime * 1e6 / n);
    state.counters["ratio"] = benchmark::Counter(ourTime / bareTime);
}

}  // namespace bench
