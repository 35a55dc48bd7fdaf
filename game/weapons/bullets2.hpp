#pragma once

#include "engine/Component.hpp"

namespace game {

/// An enemy bullet.
class bullets2 : public engine::Component {
public:
    // Class-level fields shared across the match.
    static inline bool isBullethit_player = false;
};

}  // namespace game
