#pragma once

// The class-level fields of the enemy cars and their spawner, one struct per owning class and named
// like it. The component inherits its struct, which registers the fields as "Class.field"; other
// code reads or writes a field with this include alone.

#include "engine/Field.hpp"

namespace game::signals {

struct enemyCar_helth {
    static inline int number_of_hits = 0;
    static inline bool enemyDestroyed = false;
    static inline bool bulletHit = false;
    static inline bool enemy_veh_destroyed = false;

    static void describeSharedFields(engine::FieldVisitor& visit) {
        visit("number_of_hits", number_of_hits);
        visit("enemyDestroyed", enemyDestroyed);
        visit("bulletHit", bulletHit);
        visit("enemy_veh_destroyed", enemy_veh_destroyed);
    }
};

struct gameManager {
    static inline int gm_no_enemies = 0;

    static void describeSharedFields(engine::FieldVisitor& visit) {
        visit("gm_no_enemies", gm_no_enemies);
    }
};

struct turboDestroyTrigger {
    static inline bool trafficCarDestroyed = false;

    static void describeSharedFields(engine::FieldVisitor& visit) {
        visit("trafficCarDestroyed", trafficCarDestroyed);
    }
};

}  // namespace game::signals
