#pragma once

#include "engine/Component.hpp"

namespace game {

/// A traffic car's damage.
class trafficCar_healthManager : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }

    // Class-level fields shared across the match.
    static inline bool traffic_veh_destroyed = false;
    static void describeSharedFields(engine::FieldVisitor& visit);
};

}  // namespace game
