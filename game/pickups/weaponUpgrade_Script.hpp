#pragma once

#include "engine/Component.hpp"

namespace game {

/// The weapon pick-up.
class weaponUpgrade_Script : public engine::Component {
public:
    // Class-level fields shared across the match.
    static inline bool isWeaponUpgraded = false;
};

}  // namespace game
