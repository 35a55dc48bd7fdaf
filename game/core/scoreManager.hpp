#pragma once

#include "engine/Component.hpp"

namespace game {

/// The match referee: counts kills, decides the win and the game over.
class scoreManager : public engine::Component {
public:
    // Class-level fields shared across the match.
    static inline int totalEnemyKillto_win = 0;
    static inline int enemyKilled_value = 0;
    static inline bool isPlayerHealthEnded = false;
    static inline bool isGamewin = false;
    static inline bool isgameover = false;
};

}  // namespace game
