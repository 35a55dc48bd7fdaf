/*
 * Checks the spawner that makes four enemy cars when its scene loads, parks them, and puts them on
 * the road ahead of the camera on a schedule chosen by the level. The fixture loads the scene,
 * sets the level and holds the spawner inactive, as the briefing would; activate() starts its
 * clock. Tests then move time and the camera forward, take cars off the road by hand and look at
 * which slots come back and where. The random pick and the spawn methods are also called directly,
 * apart from the level's schedule.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "game/enemies/enemyCar_helth.hpp"
#include "game/enemies/gameManager.hpp"
#include "game/signals/FrontendSignals.hpp"
#include "tests/game/MatchWorld.hpp"

namespace {

using game::gameManager;
using gametest::MatchWorld;
using testing::Contains;

constexpr float step = 1.0f / 60.0f;

// The spawner with four plain enemy templates and a main camera it places them ahead of. Slot 3's
// template is the field text `enemy3` (empty: the scene leaves the slot without a car).
std::string spawnerScene(const std::string& enemy3) {
    // The text for slot 3 carries its own trailing comma, so leaving it out still gives valid
    // JSON.
    return R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "position": [1, 3, 40], "components": [{"type": "Camera"}]},
      {"name": "GameManager", "components": [{"type": "gameManager",
        "enemy1": {"template": "Enemy1"}, "enemy2": {"template": "Enemy2"}, )" +
           enemy3 + R"("enemy4": {"template": "Enemy4"}}]}
    ]})";
}

class EnemySpawner : public testing::Test {
protected:
    // The order matters: the level must be set before the spawner's start reads it, and the object
    // must be switched off before the first frame runs. The 30 frames that follow are half a
    // second in which a spawner that is held back must do nothing.
    void load(int level, const std::string& enemy3 = R"("enemy3": {"template": "Enemy3"}, )") {
        for (const char* name : {"Enemy1", "Enemy2", "Enemy3", "Enemy4"}) {
            match.world().writeAsset(std::string("templates/") + name + ".json",
                                     std::string(R"({"name": ")") + name + R"(", "rotation": [0, 10, 0],
                                       "components": [{"type": "enemyCar_helth", "carHitThreshold_value": 65}]})");
        }
        match.world().writeAsset("scenes/build.json", R"({"scenes": [{"name": "Spawner", "file": "scenes/s.json"}]})");
        match.world().writeAsset("scenes/s.json", spawnerScene(enemy3));
        match.load(0);
        game::signals::KZ_MainMenuHandler::levelNO = level;  // the launch's value, read at the spawner's start
        spawner = &match.component<gameManager>();
        // As the briefing does: the spawner is held back from its first frame until the player starts.
        match.object("GameManager").setActive(false);
        match.frames(30, step);
    }
    /// Lets the spawner go, as the briefing's closing does; its schedule counts from here.
    void activate() { match.object("GameManager").setActive(true); }
    void runFor(float seconds) { match.run(seconds, step); }
    void cameraTo(float z) { match.object("Main Camera").transform().setPosition({1, 3, z}); }

    // Slots count from 0 here while the game's names count from 1, so slot 0 is the car made from
    // Enemy1.
    bool onRoad(int slot) const { return car(slot).activeInHierarchy(); }
    // A slot number outside the list throws, but a slot the scene left empty holds null, so
    // callers must ask only for slots that have a car.
    engine::Object& car(int slot) const { return *spawner->gm_enemyList.at(static_cast<std::size_t>(slot)); }
    engine::Vec3 at(int slot) const { return car(slot).transform().position(); }
    int threshold(int slot) const { return car(slot).getComponent<game::enemyCar_helth>()->carHitThreshold_value; }

    MatchWorld match{std::filesystem::path{}};
    gameManager* spawner = nullptr;
};

TEST_F(EnemySpawner, MakesTheFourCarsOnceInSlotOrderAndParksThem) {
    // The spawner is not activated in this test, so the cars must already exist before its start
    // has run.
    load(1);
    ASSERT_EQ(spawner->gm_enemyList.size(), 4u);
    const std::vector<engine::Ref<engine::Object>> temps{spawner->temp1, spawner->temp2, spawner->temp3, spawner->temp4};
    EXPECT_EQ(spawner->gm_enemyList, temps);
    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_EQ(car(slot).name(), "Enemy" + std::to_string(slot + 1) + "(Clone)");
        EXPECT_FALSE(onRoad(slot)) << "slot " << slot + 1 << " starts parked";
    }
    EXPECT_FALSE(game::signals::scrip_disabler::isGarage);
    EXPECT_THAT(match.debugs(), Contains("isgarage is set false here "));
}

TEST_F(EnemySpawner, LevelOnePlacesTheFirstEnemySixSecondsAfterActivationAndBringsItBackAtTheNextTick) {
    load(1);
    // Ten seconds are longer than the 6 s delay, so a clock that ran while the spawner is inactive
    // would show the car here.
    runFor(10);
    EXPECT_FALSE(onRoad(0)) << "nothing counts while the briefing holds the spawner back";
    activate();
    runFor(5.9f);
    EXPECT_FALSE(onRoad(0));
    runFor(0.2f);
    ASSERT_TRUE(onRoad(0));
    // The camera stands at z 40, and 40 + 150 = 190.
    EXPECT_EQ(at(0), (engine::Vec3{0, 0.5f, 190})) << "150 ahead of the camera, at x 0 and height 0.5";
    EXPECT_EQ(car(0).transform().eulerAngles().y, 10) << "its turn is left as it was";

    // The camera moves on so that a wrong second placement would show: the tick at 9 s would put
    // the car at 250 instead of 190.
    cameraTo(100);
    runFor(3);
    EXPECT_EQ(at(0).z, 190) << "a tick while it is on the road does not move it";

    car(0).setActive(false);  // destroyed, or parked itself
    // This runs to about 12.1 s, past the tick at 12 s. The car is now placed from the camera's
    // new position, 100 + 150 = 250.
    runFor(3);
    EXPECT_TRUE(onRoad(0)) << "back at the next 3 s tick";
    EXPECT_EQ(at(0), (engine::Vec3{0, 0.5f, 250}));
    runFor(30);
    for (int slot = 1; slot < 4; ++slot) EXPECT_FALSE(onRoad(slot)) << "level 1 fields slot 1 only";
}

TEST_F(EnemySpawner, LevelFourAddsTheSecondEnemyEightSecondsAfterActivationTwoHundredAhead) {
    load(4);
    activate();
    runFor(6.05f);
    EXPECT_TRUE(onRoad(0));
    EXPECT_FALSE(onRoad(1));
    // The camera moves after slot 1 was placed and before slot 2 is due at 8 s, so slot 2's
    // distance is taken from the camera's place at its own tick: 60 + 200 = 260.
    cameraTo(60);
    runFor(1.9f);
    EXPECT_FALSE(onRoad(1));
    runFor(0.1f);
    ASSERT_TRUE(onRoad(1));
    EXPECT_EQ(at(1), (engine::Vec3{0, 0.5f, 260}));

    // Each slot keeps its own 3 s beat: slot 1 ticks at 9, 12, ..., slot 2 at 11, 14, ...
    car(0).setActive(false);
    // Both cars leave the road at about 8.05 s, so only a tick of its own slot can bring either
    // back.
    car(1).setActive(false);
    runFor(1.05f);  // 9.05 s
    EXPECT_TRUE(onRoad(0));
    EXPECT_FALSE(onRoad(1));
    runFor(2);  // 11.05 s
    EXPECT_TRUE(onRoad(1));
    EXPECT_FALSE(onRoad(2));
    EXPECT_FALSE(onRoad(3));
}

// What a level should give 8.5 s after activation: which of the first two slots are on the road,
// and the hit threshold of slot 1's car.
struct LevelCase {
    int level;
    bool slotOne;
    bool slotTwo;
    int slotOneThreshold;
};

class EnemySpawnerLevels : public EnemySpawner, public testing::WithParamInterface<LevelCase> {};

// Only the slot 1 car takes the level's threshold; the others keep their template's (65 here).
TEST_P(EnemySpawnerLevels, EachLevelFieldsItsOwnSlotsAndToughensSlotOneOnly) {
    load(GetParam().level);
    activate();
    // This is past the first spawns at 6 and 8 s and before slot 1's next tick at 9 s, so both
    // slots can be judged from one moment.
    runFor(8.5f);
    EXPECT_EQ(onRoad(0), GetParam().slotOne);
    EXPECT_EQ(onRoad(1), GetParam().slotTwo);
    EXPECT_EQ(threshold(0), GetParam().slotOneThreshold);
    for (int slot = 1; slot < 4; ++slot) EXPECT_EQ(threshold(slot), 65) << "slot " << slot + 1;
}

// Levels 0 and 11 lie just outside the table: they field no car, and slot 1 keeps the template's
// 65.
INSTANTIATE_TEST_SUITE_P(Levels, EnemySpawnerLevels,
                         testing::Values(LevelCase{1, true, false, 30}, LevelCase{2, true, false, 40},
                                         LevelCase{3, true, false, 50}, LevelCase{4, true, true, 70},
                                         LevelCase{5, true, true, 70}, LevelCase{6, true, true, 85},
                                         LevelCase{7, true, true, 100}, LevelCase{8, true, true, 110},
                                         LevelCase{9, true, true, 120}, LevelCase{10, true, true, 150},
                                         LevelCase{0, false, false, 65}, LevelCase{11, false, false, 65}),
                         [](const testing::TestParamInfo<LevelCase>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

TEST_F(EnemySpawner, TheRandomPickChoosesAmongTheFirstEntriesAndLogsItsDraw) {
    // The spawner stays inactive in this test, so cars reach the road only through the direct
    // calls and no schedule mixes in.
    load(1);
    // gm_no_enemies 1 (and 0) always take entry 0; 2 takes entry 0 or 1.
    for (const int kinds : {0, 1}) {
        gameManager::gm_no_enemies = kinds;
        for (int i = 0; i < 20; ++i) {
            spawner->gm_enableEnemies();
            ASSERT_TRUE(onRoad(0));
            ASSERT_FALSE(onRoad(1));
            // The car is parked again so that the next pick has something visible to do.
            car(0).setActive(false);
        }
    }
    EXPECT_THAT(match.debugs(), Contains("value of x 0"));
    gameManager::gm_no_enemies = 2;
    int second = 0;
    for (int i = 0; i < 200; ++i) {
        spawner->gm_enableEnemies();
        second += onRoad(1) ? 1 : 0;
        EXPECT_NE(onRoad(0), onRoad(1)) << "one entry per pick";
        car(0).setActive(false);
        car(1).setActive(false);
    }
    // Two equally likely entries give about 100 of 200 picks with a standard deviation near 7, so
    // these bounds are more than five deviations away and chance will hardly ever break them.
    EXPECT_GT(second, 60);
    EXPECT_LT(second, 140);
    // Slot 2's distance is 200, so the camera at z 40 gives 240.
    EXPECT_EQ(at(1), (engine::Vec3{0, 0.5f, 240})) << "entry 1 uses slot 2's distance";
    EXPECT_FALSE(onRoad(2));
}

TEST_F(EnemySpawner, TheRespawnCycleTicksEverySixSecondsOnceStarted) {
    // Level 0 has no schedule, so a car on the road can only come from the respawn cycle.
    load(0);  // no schedule of its own
    activate();
    gameManager::gm_no_enemies = 1;
    // The call only sets the timer; the pick follows 6 s later. With one enemy kind the pick is
    // entry 0, which makes the outcome certain.
    spawner->spawnCaller();
    runFor(5.9f);
    EXPECT_FALSE(onRoad(0));
    runFor(0.2f);
    EXPECT_TRUE(onRoad(0));
    car(0).setActive(false);
    // This reaches about 12.1 s, so the second pick at 12 s must have been scheduled by the first
    // one.
    runFor(6);
    EXPECT_TRUE(onRoad(0)) << "respawnEnemy calls spawnCaller again";
}

TEST_F(EnemySpawner, SlotsThreeAndFourSpawnWhenCalledAndAnEmptySlotDoesNothing) {
    load(1, "");
    EXPECT_EQ(spawner->temp3, nullptr);
    ASSERT_EQ(spawner->gm_enemyList.size(), 4u) << "an empty slot keeps its place in the roster";
    activate();
    // One frame lets the spawner's start run before its methods are called by hand.
    match.frames(1, step);
    spawner->spawn_enemy3();
    spawner->spawn_enemy4();
    EXPECT_TRUE(onRoad(3));
    // Slot 4 is placed 210 ahead of the camera: 40 + 210 = 250.
    EXPECT_EQ(at(3), (engine::Vec3{0, 0.5f, 250}));
    // With three kinds the draw can land on the empty entry 2. If the odds are equal, 30 draws
    // miss it about five times in a million, so the null case is as good as certain to be tried.
    gameManager::gm_no_enemies = 3;
    for (int i = 0; i < 30; ++i) spawner->gm_enableEnemies();  // entry 2 is empty: those picks do nothing
    EXPECT_EQ(spawner->gm_enemyList[2], nullptr);
}

}  // namespace
