#pragma once

#include "engine/Component.hpp"

namespace game {

/// The player car's combat state: health, ammunition and power-ups.
class carConfigs : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }

    // Class-level fields shared across the match.
    static inline bool ammoEnded = false;
    static inline bool isPickup_effect = false;
    static inline bool isTurboHit = false;
    static inline float current_velocity = 0;
    static inline bool isManu = false;
    static void describeSharedFields(engine::FieldVisitor& visit);
};

}  // namespace game
