#pragma once

// The class-level fields of the player's car and its camera, one struct per owning class and named
// like it. The component inherits its struct, which registers the fields as "Class.field"; other
// code reads or writes a field with this include alone.

#include "engine/Field.hpp"

namespace game::signals {

struct CarCamera {
    static inline int switchcont = 0;
    static inline bool calc_sctichcunt = false;

    static void describeSharedFields(engine::FieldVisitor& visit) {
        visit("switchcont", switchcont);
        visit("calc_sctichcunt", calc_sctichcunt);
    }
};

struct carConfigs {
    static inline bool ammoEnded = false;
    static inline bool isPickup_effect = false;
    static inline bool isTurboHit = false;
    static inline float current_velocity = 0;
    static inline bool isManu = false;

    static void describeSharedFields(engine::FieldVisitor& visit) {
        visit("ammoEnded", ammoEnded);
        visit("isPickup_effect", isPickup_effect);
        visit("isTurboHit", isTurboHit);
        visit("current_velocity", current_velocity);
        visit("isManu", isManu);
    }
};

}  // namespace game::signals
