#pragma once

// The class-level fields of the traffic cars, one struct per owning class and named like it. The
// component inherits its struct, which registers the fields as "Class.field"; other code reads or
// writes a field with this include alone.

#include "engine/Field.hpp"

namespace game::signals {

struct trafficCar_healthManager {
    static inline bool traffic_veh_destroyed = false;

    static void describeSharedFields(engine::FieldVisitor& visit) {
        visit("traffic_veh_destroyed", traffic_veh_destroyed);
    }
};

}  // namespace game::signals
