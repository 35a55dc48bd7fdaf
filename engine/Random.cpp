#include "engine/Random.hpp"

#include <utility>

namespace engine {

int Random::range(int low, int high) {
    if (low > high) std::swap(low, high);
    return std::uniform_int_distribution<int>(low, high)(generator_);
}

float Random::range(float low, float high) {
    if (low > high) std::swap(low, high);
    // Drawn by hand: the standard distribution may round up to `high` and differs between libraries.
    const double unit = static_cast<double>(generator_() >> 11) * 0x1.0p-53;
    return static_cast<float>(low + (static_cast<double>(high) - low) * unit);
}

}  // namespace engine
