#pragma once

#include "engine/Component.hpp"

namespace game {

/// The chase camera.
class CarCamera : public engine::Component {
public:
    // Class-level fields shared across the match.
    static inline int switchcont = 0;
    static inline bool calc_sctichcunt = false;
};

}  // namespace game
