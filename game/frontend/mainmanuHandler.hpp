#pragma once

#include "engine/Component.hpp"

namespace game {

/// The attract scene.
class mainmanuHandler : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }

    // Class-level fields shared across the match.
    static inline bool ismainmanu = false;
    static void describeSharedFields(engine::FieldVisitor& visit);
};

}  // namespace game
