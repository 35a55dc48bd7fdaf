#pragma once

#include "engine/Component.hpp"

namespace game {

/// The player's gun: pooled volleys, missiles, explosions and hit effects.
class bulletManager : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }

    // Class-level fields shared across the match.
    static inline float fireInterval = 0;
    static inline int damageValue = 5;
    static inline float ammoLeftValue = 0;
    static inline bool activateExplosion = false;
    static inline engine::Ref<engine::Object> currentExplosionPosition;
    static void describeSharedFields(engine::FieldVisitor& visit);
};

}  // namespace game
