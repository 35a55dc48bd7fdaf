#pragma once

// The class-level fields of the match core (score, coins and time, the selected car), one struct
// per owning class and named like it. The component inherits its struct, which registers the fields
// as "Class.field"; other code reads or writes a field with this include alone.

#include "engine/Field.hpp"

namespace game::signals {

struct scoreManager {
    static inline int totalEnemyKillto_win = 0;
    static inline int enemyKilled_value = 0;
    static inline bool isPlayerHealthEnded = false;
    static inline bool isGamewin = false;
    static inline bool isgameover = false;

    static void describeSharedFields(engine::FieldVisitor& visit) {
        visit("totalEnemyKillto_win", totalEnemyKillto_win);
        visit("enemyKilled_value", enemyKilled_value);
        visit("isPlayerHealthEnded", isPlayerHealthEnded);
        visit("isGamewin", isGamewin);
        visit("isgameover", isgameover);
    }
};

struct coinSystem {
    static inline float TotalTime = 0;
    static inline bool timesUp = false;
    static inline int currentNo_ofCoins = 0;
    static inline bool calculateNearMiss = false;
    static inline int currentNearMissValue = 0;

    static void describeSharedFields(engine::FieldVisitor& visit) {
        visit("TotalTime", TotalTime);
        visit("timesUp", timesUp);
        visit("currentNo_ofCoins", currentNo_ofCoins);
        visit("calculateNearMiss", calculateNearMiss);
        visit("currentNearMissValue", currentNearMissValue);
    }
};

struct KZ_GamePlayHandler {
    static inline int carSelectednu = 0;

    static void describeSharedFields(engine::FieldVisitor& visit) {
        visit("carSelectednu", carSelectednu);
    }
};

}  // namespace game::signals
