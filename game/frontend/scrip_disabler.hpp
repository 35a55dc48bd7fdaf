#pragma once

#include "engine/Component.hpp"

namespace game {

/// Switches tyres and combat off on cars shown in the garage.
class scrip_disabler : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }

    // Class-level fields shared across the match.
    static inline bool isGarage = false;
    static void describeSharedFields(engine::FieldVisitor& visit);
};

}  // namespace game
