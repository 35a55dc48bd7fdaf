#pragma once

#include "engine/Component.hpp"

namespace game {

/// A coin on the road.
class coinsScript : public engine::Component {
public:
    // Class-level fields shared across the match.
    static inline bool coinhIt = false;
};

}  // namespace game
