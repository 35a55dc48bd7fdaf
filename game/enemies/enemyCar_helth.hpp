#pragma once

#include "engine/Component.hpp"

namespace game {

/// An enemy car's health.
class enemyCar_helth : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }

    // Class-level fields shared across the match.
    static inline int number_of_hits = 0;
    static inline bool enemyDestroyed = false;
    static inline bool bulletHit = false;
    static inline bool enemy_veh_destroyed = false;
    static void describeSharedFields(engine::FieldVisitor& visit);
};

}  // namespace game
