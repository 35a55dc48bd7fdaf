#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace game {

/// `a` + `b`, stopping at the ends of the int range instead of wrapping round: coin counts have no
/// limit either way, short of what they can hold.
inline int clampedSum(int a, int b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace game
