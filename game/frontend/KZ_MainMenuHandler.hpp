#pragma once

#include "engine/Component.hpp"

namespace game {

/// The main menu and garage.
class KZ_MainMenuHandler : public engine::Component {
public:
    // Class-level fields shared across the match.
    static inline int levelNO = 0;
    static inline int noOfTurboUpgrades = 0;
    static inline int noOfMesileUpgrades = 0;
    static inline int noOfMkillUpgrades = 0;
};

}  // namespace game
