#pragma once

#include "engine/Component.hpp"

namespace game {

/// The nitrous pick-up.
class nitrousUpgrade_Script : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }

    // Class-level fields shared across the match.
    static inline bool nitrousHit = false;
    static void describeSharedFields(engine::FieldVisitor& visit);
};

}  // namespace game
