#pragma once

#include "engine/Component.hpp"

namespace game {

/// The ram trigger of the player car under nitrous.
class turboDestroyTrigger : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }

    // Class-level fields shared across the match.
    static inline bool trafficCarDestroyed = false;
    static void describeSharedFields(engine::FieldVisitor& visit);
};

}  // namespace game
