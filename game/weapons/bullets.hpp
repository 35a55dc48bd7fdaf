#pragma once

#include "engine/Component.hpp"

namespace game {

/// A player bullet.
class bullets : public engine::Component {
public:
    // Class-level fields shared across the match.
    static inline bool isBulletHit = false;
    static inline engine::Object* CurrentBullet_transform = nullptr;
};

}  // namespace game
