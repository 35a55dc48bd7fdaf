#pragma once

#include "engine/Component.hpp"

namespace game {

/// An enemy bullet.
class bullets2 : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }

    // Class-level fields shared across the match.
    static inline bool isBullethit_player = false;
    static void describeSharedFields(engine::FieldVisitor& visit);
};

}  // namespace game
