#pragma once

#include "engine/Component.hpp"

namespace game {

/// The attract scene.
class mainmanuHandler : public engine::Component {
public:
    // Class-level fields shared across the match.
    static inline bool ismainmanu = false;
};

}  // namespace game
