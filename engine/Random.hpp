#pragma once

#include <cstdint>
#include <random>

namespace engine {

/// The game's one random source; seeded, so a run can be repeated exactly.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) : generator_(seed) {}

    void seed(std::uint64_t seed) { generator_.seed(seed); }
    /// Uniform integer from `low` to `high`, both included.
    int range(int low, int high);
    /// Uniform float between `low` and `high`.
    float range(float low, float high);
    /// Uniform float from 0 to 1.
    float value() { return range(0.0f, 1.0f); }

private:
    std::mt19937_64 generator_;
};

}  // namespace engine
