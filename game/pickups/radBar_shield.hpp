#pragma once

#include "engine/Component.hpp"

namespace game {

/// The radial timer bar of the shield.
class radBar_shield : public engine::Component {
public:
    // Class-level fields shared across the match.
    static inline float shield_barTime = 8.0f;
};

}  // namespace game
