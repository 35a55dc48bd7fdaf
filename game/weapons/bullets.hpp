#pragma once

#include "engine/Component.hpp"

namespace game {

/// A player bullet.
class bullets : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }

    // Class-level fields shared across the match.
    static inline bool isBulletHit = false;
    static inline engine::Ref<engine::Object> CurrentBullet_transform;
    static void describeSharedFields(engine::FieldVisitor& visit);
};

}  // namespace game
