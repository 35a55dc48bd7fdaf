#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/Component.hpp"
#include "game/signals/EnemySignals.hpp"

namespace game {

/// How a level sets its enemies up: the slot 1 enemy's hit threshold, and whether slot 2 joins it.
struct EnemyLevel {
    int slotOneThreshold;
    bool twoEnemies;  // the two-enemy schedule (`mission4`) instead of the one-enemy one (`mission1`)
};

/// The enemy spawner: makes the match's four enemy cars once, parked, and brings a slot's car back
/// onto the road ahead of the camera at each of that slot's spawn ticks while it is parked.
class gameManager : public engine::Component, public signals::gameManager {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void describeFields(engine::FieldVisitor& v) override;

    void onCreated() override;
    void onStart() override;

    void mission1();
    void mission4();
    void spawn_enemy1();
    void spawn_enemy2();
    void spawn_enemy3();
    void spawn_enemy4();
    void gm_enableEnemies();
    void spawnCaller();
    void respawnEnemy();

    /// Levels 1 to 10; any other level fields no enemy.
    static constexpr std::array<EnemyLevel, 10> levels{{
        {30, false}, {40, false}, {50, false}, {70, true}, {70, true},
        {85, true}, {100, true}, {110, true}, {120, true}, {150, true},
    }};
    static std::optional<EnemyLevel> levelSetUp(int level);

    static constexpr int slotCount = 4;
    // How far ahead of the main camera (world z) each slot's enemy is placed.
    static constexpr std::array<float, slotCount> distanceAhead{150, 200, 210, 210};
    static constexpr float spawnHeight = 0.5f;
    static constexpr float firstSpawnDelay = 6.0f;
    static constexpr float secondSlotFirstDelay = 8.0f;
    static constexpr float spawnPeriod = 3.0f;
    static constexpr float respawnDelay = 6.0f;

    engine::Ref<engine::Object> enemy1;
    engine::Ref<engine::Object> enemy2;
    engine::Ref<engine::Object> enemy3;
    engine::Ref<engine::Object> enemy4;
    std::vector<engine::Ref<engine::Object>> gm_enemyList;
    engine::Ref<engine::Object> temp1;
    engine::Ref<engine::Object> temp2;
    engine::Ref<engine::Object> temp3;
    engine::Ref<engine::Object> temp4;
    float temp1_currentx = 0;
    float temp1_currenty = 0;
    float temp2_currentx = 0;
    float temp2_currenty = 0;

private:
    engine::Object* makeParkedCar(const engine::Ref<engine::Object>& carTemplate);
    void setSlotOneThreshold(int threshold);
    /// One spawn tick of roster slot `slot` (0 to 3) for `enemy`: placed ahead and activated unless on the road.
    void spawnTick(const engine::Ref<engine::Object>& enemy, int slot);
};

}  // namespace game
