#pragma once

#include "engine/Component.hpp"

namespace game {

/// The on-screen notices of pick-ups and kills.
class pickupAnnouncer : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }

    // Class-level fields shared across the match.
    static inline bool condition = false;
    static void describeSharedFields(engine::FieldVisitor& visit);
};

}  // namespace game
