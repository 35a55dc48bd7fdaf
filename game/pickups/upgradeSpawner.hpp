#pragma once

#include "engine/Component.hpp"

namespace game {

/// Spawns pick-ups and dropped coins on the road.
class upgradeSpawner : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }

    // Class-level fields shared across the match.
    static inline float turboSpawntime = 0;
    static inline float mesileSpawnTime = 0;
    static inline float mkill_spawnTime = 0;
    static inline int noOfTurbo_used = 0;
    static inline int noOfMesile_used = 0;
    static inline int noOfmkill_used = 0;
    static inline bool showCoins = false;
    static inline engine::Ref<engine::Object> currentCoinPos;
    static void describeSharedFields(engine::FieldVisitor& visit);
};

}  // namespace game
