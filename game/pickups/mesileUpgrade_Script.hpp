#pragma once

#include "engine/Component.hpp"

namespace game {

/// The missile pick-up.
class mesileUpgrade_Script : public engine::Component {
public:
    // Class-level fields shared across the match.
    static inline bool ismesile = false;
};

}  // namespace game
