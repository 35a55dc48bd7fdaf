#pragma once

#include "engine/Component.hpp"

namespace game {

/// A coin on the road.
class coinsScript : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }

    // Class-level fields shared across the match.
    static inline bool coinhIt = false;
    static void describeSharedFields(engine::FieldVisitor& visit);
};

}  // namespace game
