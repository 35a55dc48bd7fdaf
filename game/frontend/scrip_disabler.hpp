#pragma once

#include "engine/Component.hpp"

namespace game {

/// Switches tyres and combat off on cars shown in the garage.
class scrip_disabler : public engine::Component {
public:
    // Class-level fields shared across the match.
    static inline bool isGarage = false;
};

}  // namespace game
