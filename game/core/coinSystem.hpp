#pragma once

#include "engine/Component.hpp"

namespace game {

/// The level clock and the coin purse of a match.
class coinSystem : public engine::Component {
public:
    // Class-level fields shared across the match.
    static inline float TotalTime = 0;
    static inline bool timesUp = false;
    static inline int currentNo_ofCoins = 0;
    static inline bool calculateNearMiss = false;
    static inline int currentNearMissValue = 0;
};

}  // namespace game
