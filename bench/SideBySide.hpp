// Ways of doing the same work timed in turn within one benchmark, so that machine noise falls on
// all alike.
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

/// Each iteration runs `ours(n)`, `bare(n)` and `defaults(n)` (n counting from 1), each returning
/// the seconds it measured; reports ours_us, bare_us, their ratio, and default_us and default_ratio
/// (ours over `defaults`: a bare world as Bullet makes it by default). Register with UseManualTime().
template <class Ours, class Bare, class Defaults>
void compareSideBySide(benchmark::State& state, Ours&& ours, Bare&& bare, Defaults&& defaults) {
    double ourTime = 0, bareTime = 0, defaultTime = 0;
    int n = 0;
    for (auto _ : state) {
        ++n;
        const double a = ours(n);
        // The two bare worlds take turns going first, as the first meets the caches our frame left.
        double b = 0, c = 0;
        if (n % 2 == 0) {
            b = bare(n);
            c = defaults(n);
        } else {
            c = defaults(n);
            b = bare(n);
        }
        ourTime += a;
        bareTime += b;
        defaultTime += c;
        state.SetIterationTime(a + b + c);
    }
    if (n == 0) return;
    state.counters["ours_us"] = benchmark::Counter(ourTime * 1e6 / n);
    state.counters["bare_us"] = benchmark::Counter(bareTime * 1e6 / n);
    state.counters["ratio"] = benchmark::Counter(ourTime / bareTime);
    state.counters["default_us"] = benchmark::Counter(defaultTime * 1e6 / n);
    state.counters["default_ratio"] = benchmark::Counter(defaultTime > 0 ? ourTime / defaultTime : 0);
}

/// The same without the third.
template <class Ours, class Bare>
void compareSideBySide(benchmark::State& state, Ours&& ours, Bare&& bare) {
    compareSideBySide(state, ours, bare, [](int) { return 0.0; });
    state.counters.erase("default_us");
    state.counters.erase("default_ratio");
}

}  // namespace bench
