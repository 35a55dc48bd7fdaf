#pragma once

// The class-level fields of the menus, one struct per owning class and named like it. The component
// inherits its struct, which registers the fields as "Class.field"; other code reads or writes a
// field with this include alone.

#include "engine/Field.hpp"

namespace game::signals {

struct KZ_MainMenuHandler {
    static inline int levelNO = 0;
    static inline int noOfTurboUpgrades = 0;
    static inline int noOfMesileUpgrades = 0;
    static inline int noOfMkillUpgrades = 0;

    static void describeSharedFields(engine::FieldVisitor& visit) {
        visit("levelNO", levelNO);
        visit("noOfTurboUpgrades", noOfTurboUpgrades);
        visit("noOfMesileUpgrades", noOfMesileUpgrades);
        visit("noOfMkillUpgrades", noOfMkillUpgrades);
    }
};

struct KZ_OptionsHandler {
    static inline bool showLevels = false;
    static inline bool choseLevel = false;

    static void describeSharedFields(engine::FieldVisitor& visit) {
        visit("showLevels", showLevels);
        visit("choseLevel", choseLevel);
    }
};

struct mainmanuHandler {
    static inline bool ismainmanu = false;

    static void describeSharedFields(engine::FieldVisitor& visit) {
        visit("ismainmanu", ismainmanu);
    }
};

struct scrip_disabler {
    static inline bool isGarage = false;

    static void describeSharedFields(engine::FieldVisitor& visit) {
        visit("isGarage", isGarage);
    }
};

}  // namespace game::signals
