#pragma once

#include "engine/Component.hpp"

namespace game {

/// A traffic car's damage.
class trafficCar_healthManager : public engine::Component {
public:
    // Class-level fields shared across the match.
    static inline bool traffic_veh_destroyed = false;
};

}  // namespace game
