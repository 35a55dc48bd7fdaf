#pragma once

#include "engine/Component.hpp"

namespace game {

/// Level-wide enemy settings written by the level launch.
class gameManager : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }

    // Class-level fields shared across the match.
    static inline int gm_no_enemies = 0;
    static void describeSharedFields(engine::FieldVisitor& visit);
};

}  // namespace game
