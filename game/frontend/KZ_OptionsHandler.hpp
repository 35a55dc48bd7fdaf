#pragma once

#include "engine/Component.hpp"

namespace game {

/// The pause menu and its options.
class KZ_OptionsHandler : public engine::Component {
public:
    // Class-level fields shared across the match.
    static inline bool showLevels = false;
    static inline bool choseLevel = false;
};

}  // namespace game
