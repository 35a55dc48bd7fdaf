#pragma once

#include "engine/Component.hpp"

namespace game {

/// The monster-kill pick-up.
class monstorKillUpgrade_Script : public engine::Component {
public:
    // Class-level fields shared across the match.
    static inline bool isMonstorkill = false;
};

}  // namespace game
