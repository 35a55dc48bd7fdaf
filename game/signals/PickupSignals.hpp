/*
 * Holds the flags, timers and counters by which pickups tell other code what has happened, as
 * static inline members that can be used without a pickup object at hand. Being inline, a field
 * has one copy for the whole program and needs no definition in a source file. Nothing here sets a
 * field back, so its value stays until some other code writes it. Each describeSharedFields passes
 * its struct's fields to a visitor under their names.
 */
#pragma once

// The class-level fields of the pickups and their timer bars, one struct per owning class and named
// like it. The component inherits its struct, which registers the fields as "Class.field"; other
// code reads or writes a field with this include alone.

#include "engine/Field.hpp"
#include "engine/Ref.hpp"

namespace engine {
// Only a Ref to this type is held below, so the declaration is enough and the full engine header
// stays out of the files that include this one.
class Object;
}

namespace game::signals {

struct ammoUpgrade_Script {
    static inline bool gotTheAmmo = false;

    static void describeSharedFields(engine::FieldVisitor& visit) {
        visit("gotTheAmmo", gotTheAmmo);
    }
};

struct coinsScript {
    static inline bool coinhIt = false;

    static void describeSharedFields(engine::FieldVisitor& visit) {
        visit("coinhIt", coinhIt);
    }
};

struct healthUpgrade_Scropt {
    static inline bool isHealthUpgraded = false;

    static void describeSharedFields(engine::FieldVisitor& visit) {
        visit("isHealthUpgraded", isHealthUpgraded);
    }
};

struct mesileUpgrade_Script {
    static inline bool ismesile = false;

    static void describeSharedFields(engine::FieldVisitor& visit) {
        visit("ismesile", ismesile);
    }
};

struct monstorKillUpgrade_Script {
    static inline bool isMonstorkill = false;

    static void describeSharedFields(engine::FieldVisitor& visit) {
        visit("isMonstorkill", isMonstorkill);
    }
};

struct nitrousUpgrade_Script {
    // Traffic cars read this on every frame in KZ_TrafficCar::onFrame, both to arm the ram trigger
    // and to make the body passable, so a change takes effect without any call to them.
    static inline bool nitrousHit = false;

    static void describeSharedFields(engine::FieldVisitor& visit) {
        visit("nitrousHit", nitrousHit);
    }
};

struct pickupAnnouncer {
    static inline bool condition = false;

    static void describeSharedFields(engine::FieldVisitor& visit) {
        visit("condition", condition);
    }
};

struct radBar_shield {
    // Starts at 8 and not at zero, so a reader that runs before the first write already sees a
    // full value.
    static inline float shield_barTime = 8.0f;

    static void describeSharedFields(engine::FieldVisitor& visit) {
        visit("shield_barTime", shield_barTime);
    }
};

struct radBar_turbo {
    static inline float turbo_barTime = 8.0f;

    static void describeSharedFields(engine::FieldVisitor& visit) {
        visit("turbo_barTime", turbo_barTime);
    }
};

struct shieldUpgrade_Script {
    static inline bool useShield = false;

    static void describeSharedFields(engine::FieldVisitor& visit) {
        visit("useShield", useShield);
    }
};

struct upgradeSpawner {
    static inline float turboSpawntime = 0;
    static inline float mesileSpawnTime = 0;
    static inline float mkill_spawnTime = 0;
    static inline int noOfTurbo_used = 0;
    static inline int noOfMesile_used = 0;
    static inline int noOfmkill_used = 0;
    static inline bool showCoins = false;
    // Starts empty, so test it before following it.
    static inline engine::Ref<engine::Object> currentCoinPos;

    static void describeSharedFields(engine::FieldVisitor& visit) {
        visit("turboSpawntime", turboSpawntime);
        visit("mesileSpawnTime", mesileSpawnTime);
        visit("mkill_spawnTime", mkill_spawnTime);
        visit("noOfTurbo_used", noOfTurbo_used);
        visit("noOfMesile_used", noOfMesile_used);
        visit("noOfmkill_used", noOfmkill_used);
        visit("showCoins", showCoins);
        visit("currentCoinPos", currentCoinPos);
    }
};

struct weaponUpgrade_Script {
    static inline bool isWeaponUpgraded = false;

    static void describeSharedFields(engine::FieldVisitor& visit) {
        visit("isWeaponUpgraded", isWeaponUpgraded);
    }
};

}  // namespace game::signals
