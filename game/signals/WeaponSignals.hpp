#pragma once

// The class-level fields of the bullets and their manager, one struct per owning class and named
// like it. The component inherits its struct, which registers the fields as "Class.field"; other
// code reads or writes a field with this include alone.

#include "engine/Field.hpp"
#include "engine/Ref.hpp"

namespace engine {
class Object;
}

namespace game::signals {

struct bulletManager {
    static inline float fireInterval = 0;
    static inline int damageValue = 5;
    static inline float ammoLeftValue = 0;
    static inline bool activateExplosion = false;
    static inline engine::Ref<engine::Object> currentExplosionPosition;

    static void describeSharedFields(engine::FieldVisitor& visit) {
        visit("fireInterval", fireInterval);
        visit("damageValue", damageValue);
        visit("ammoLeftValue", ammoLeftValue);
        visit("activateExplosion", activateExplosion);
        visit("currentExplosionPosition", currentExplosionPosition);
    }
};

struct bullets {
    static inline bool isBulletHit = false;
    static inline engine::Ref<engine::Object> CurrentBullet_transform;

    static void describeSharedFields(engine::FieldVisitor& visit) {
        visit("isBulletHit", isBulletHit);
        visit("CurrentBullet_transform", CurrentBullet_transform);
    }
};

struct bullets2 {
    static inline bool isBullethit_player = false;

    static void describeSharedFields(engine::FieldVisitor& visit) {
        visit("isBullethit_player", isBullethit_player);
    }
};

}  // namespace game::signals
