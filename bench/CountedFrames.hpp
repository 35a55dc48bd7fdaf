// A benchmark loop that also counts the heap allocations its frames make. Include in exactly one
// source file of a benchmark program (it brings the allocation counter with it).
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/AllocationCounter.hpp"

namespace bench {

/// Runs `frame` once per benchmark iteration and returns the heap allocations per frame.
template <class Frame>
double allocationsPerFrame(benchmark::State& state, Frame&& frame) {
    const std::size_t before = allocationCount;
    std::int64_t frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    // Taken before the caller sets its counters, whose own entries are allocations too.
    const std::size_t allocations = allocationCount - before;
    return frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
}

}  // namespace bench
