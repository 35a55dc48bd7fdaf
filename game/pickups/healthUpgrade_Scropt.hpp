#pragma once

#include "engine/Component.hpp"

namespace game {

/// The health pick-up.
class healthUpgrade_Scropt : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }

    // Class-level fields shared across the match.
    static inline bool isHealthUpgraded = false;
    static void describeSharedFields(engine::FieldVisitor& visit);
};

}  // namespace game
