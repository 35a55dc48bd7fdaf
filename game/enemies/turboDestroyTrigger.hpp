#pragma once

#include "engine/Component.hpp"

namespace game {

/// The ram trigger of the player car under nitrous.
class turboDestroyTrigger : public engine::Component {
public:
    // Class-level fields shared across the match.
    static inline bool trafficCarDestroyed = false;
};

}  // namespace game
