#pragma once

#include "engine/Component.hpp"

namespace game {

/// The ammunition pick-up.
class ammoUpgrade_Script : public engine::Component {
public:
    // Class-level fields shared across the match.
    static inline bool gotTheAmmo = false;
};

}  // namespace game
