#pragma once

#include "engine/Component.hpp"

namespace game {

/// The shield pick-up.
class shieldUpgrade_Script : public engine::Component {
public:
    // Class-level fields shared across the match.
    static inline bool useShield = false;
};

}  // namespace game
