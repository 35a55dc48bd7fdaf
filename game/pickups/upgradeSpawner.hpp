#pragma once

#include <vector>

#include "engine/Component.hpp"
#include "game/signals/PickupSignals.hpp"

namespace game {

/// Puts pick-ups and coins on the road ahead of the player: a chain of basic pick-ups (health,
/// ammunition, shield) at a fixed gap, special pick-ups (nitrous, missile, monster kill) every tenth
/// of the level's time within the selected car's allowances, and a coin wherever a car is destroyed.
class upgradeSpawner : public engine::Component, public signals::upgradeSpawner {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void describeFields(engine::FieldVisitor& v) override;

    void onCreated() override;
    void onStart() override;
    void onFrame() override;

    void findObject();
    void randomSpawner();
    void healthSpawn();
    void ammoSpawn();
    void shieldSpawn();
    void mainLogicMethod();
    void turboSpawn();
    void mKill_Spawn();
    void mesile_spawn();
    void EnableCoins();
    void CreateCoinsList();
    void turboSpawnCaller();
    void mKill_spawnCaller();
    void mesile_spawnCaller();

    static constexpr int coinCount = 15;
    static constexpr float spawnAhead = 150.0f;

    // Set in the scene.
    std::vector<engine::Ref<engine::Object>> upgrades_list;
    engine::Ref<engine::Object> coinObjects;
    engine::Ref<engine::Object> spawnLoc1, spawnloc2, spawnloc3, spawnloc4;
    int spawnTime = 0;
    /// The scene starts the level's delayed nitrous, missile and monster-kill spawns at start.
    bool startDelayedSpawns = false;

    // Kept at run time.
    engine::Ref<engine::Object> health, ammo, shield, turbo, monstor_kill, mesile, fire;
    std::vector<engine::Ref<engine::Object>> coinList;
    float loc1 = 0, loc2 = 0, loc3 = 0, loc4 = 0;
    engine::Ref<engine::Object> PlayerCar;
    int totalTurbos = 0, totalMesiles = 0, totalMkills = 0;
    bool stopCalling = false;

private:
    void createPickups();
    void readLanes();
    void setAllowances(int carIndex);
    /// Moves the kind's one instance ahead of the player's car in lane 1, 2 or 3 and activates it.
    void place(const engine::Ref<engine::Object>& pickup, float height);
    void placeBasic(const engine::Ref<engine::Object>& pickup, float height);
    float laneX(int lane) const;
    engine::Object* freeCoin() const;
};

}  // namespace game
