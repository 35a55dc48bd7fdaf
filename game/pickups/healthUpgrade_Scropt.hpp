#pragma once

#include "engine/Component.hpp"

namespace game {

/// The health pick-up.
class healthUpgrade_Scropt : public engine::Component {
public:
    // Class-level fields shared across the match.
    static inline bool isHealthUpgraded = false;
};

}  // namespace game
