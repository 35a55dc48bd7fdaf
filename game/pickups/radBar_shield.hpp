#pragma once

#include "engine/Component.hpp"

namespace game {

/// The radial timer bar of the shield.
class radBar_shield : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }

    // Class-level fields shared across the match.
    static inline float shield_barTime = 8.0f;
    static void describeSharedFields(engine::FieldVisitor& visit);
};

}  // namespace game
