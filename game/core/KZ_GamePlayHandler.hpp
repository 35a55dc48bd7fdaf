#pragma once

#include "engine/Component.hpp"

namespace game {

/// Drives one gameplay scene from its load to its exit.
class KZ_GamePlayHandler : public engine::Component {
public:
    // Class-level fields shared across the match.
    static inline int carSelectednu = 0;
};

}  // namespace game
