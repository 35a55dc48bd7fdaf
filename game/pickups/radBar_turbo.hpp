#pragma once

#include "engine/Component.hpp"

namespace game {

/// The radial timer bar of the nitrous.
class radBar_turbo : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }

    // Class-level fields shared across the match.
    static inline float turbo_barTime = 8.0f;
    static void describeSharedFields(engine::FieldVisitor& visit);
};

}  // namespace game
