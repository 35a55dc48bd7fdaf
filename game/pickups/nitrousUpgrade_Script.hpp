#pragma once

#include "engine/Component.hpp"

namespace game {

/// The nitrous pick-up.
class nitrousUpgrade_Script : public engine::Component {
public:
    // Class-level fields shared across the match.
    static inline bool nitrousHit = false;
};

}  // namespace game
