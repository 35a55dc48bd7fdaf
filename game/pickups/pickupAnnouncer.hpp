#pragma once

#include "engine/Component.hpp"

namespace game {

/// The on-screen notices of pick-ups and kills.
class pickupAnnouncer : public engine::Component {
public:
    // Class-level fields shared across the match.
    static inline bool condition = false;
};

}  // namespace game
