#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.hpp"
#include "engine/Resources.hpp"
#include "tests/game/RoadCarsFixture.hpp"

namespace {

using gametest::RoadCars;

/// An enemy car of the game's own template held still in a lane, and what it finds ahead of it.
class EnemyAimedFire : public RoadCars {
protected:
    void SetUp() override { loadRoad(0); }

    game::enemyCar_AI& stillEnemy() {
        game::enemyCar_AI& car = enemy(lane[1], 40);
        match.frames(1, physicsStep);
        holdStill(car.driver);
        return car;
    }
    static void holdStill(game::CarDriver& driver) { driver.maximumSpeed = driver.u_speed = 0; }
    void trafficAhead() {
        game::KZ_TrafficCar& car = traffic(lane[1], 47);
        match.frames(1, physicsStep);
        holdStill(car.driver);
    }
    void playerAhead() {
        engine::Object& player = match.object("PlayerCar1(Clone)");
        player.transform().setPosition({lane[1], 0.75f, 50});
        if (auto* body = player.getComponent<physics::RigidBody>()) body->setVelocity({});
    }

    /// Shots fired over `seconds` of one-physics-step frames: bullets of the car's pool that left it.
    int shotsOver(game::enemyCar_AI& car, float seconds) {
        std::vector<bool> wasOut;
        for (const auto& bullet : car.gun.enemyBulletsList) wasOut.push_back(bullet->activeSelf());
        int shots = 0;
        for (int frame = 0; frame < static_cast<int>(seconds / physicsStep + 0.5f); ++frame) {
            match.frames(1, physicsStep);
            for (std::size_t i = 0; i < wasOut.size(); ++i) {
                const bool out = car.gun.enemyBulletsList[i]->activeSelf();
                shots += out && !wasOut[i] ? 1 : 0;
                wasOut[i] = out;
            }
        }
        return shots;
    }
};

TEST_F(EnemyAimedFire, ACarAheadDrawsAShotEveryTenthOfASecondAndOneAtATime) {
    game::enemyCar_AI& car = stillEnemy();
    ASSERT_EQ(car.gun.enemyBulletsList.size(), 10u);
    EXPECT_EQ(shotsOver(car, 0.5f), 0) << "nothing ahead, nothing fired";
    trafficAhead();
    const int shots = shotsOver(car, 1.0f);
    // 0.1 s after each sighting, and the next sighting up to a physics step later.
    EXPECT_GE(shots, 8);
    EXPECT_LE(shots, 10);

    playerAhead();  // a second target in the volume: still one shot pending at a time
    const int withTwo = shotsOver(car, 1.0f);
    EXPECT_GE(withTwo, 8);
    EXPECT_LE(withTwo, 10);
}

TEST_F(EnemyAimedFire, ThePlayersCarAheadIsShotAt) {
    game::enemyCar_AI& car = stillEnemy();
    playerAhead();
    EXPECT_GE(shotsOver(car, 0.5f), 3) << "the player's body is on the layer the sensing volume acts on";
}

TEST_F(EnemyAimedFire, AnEmptyPoolFiresNothingButTheCarStaysReadyToFire) {
    engine::Object& carTemplate = match.engine().resources().getTemplate("EnemyRaider");
    carTemplate.getComponent<game::enemyCar_AI>()->gun.pooledAmount = 0;
    game::enemyCar_AI& car = stillEnemy();
    EXPECT_TRUE(car.gun.enemyBulletsList.empty());
    trafficAhead();
    match.frames(1, physicsStep);
    bool pendingSeen = false, readyAgain = false;
    for (int frame = 0; frame < 20; ++frame) {
        match.frames(1, physicsStep);
        pendingSeen = pendingSeen || !car.canFire;
        readyAgain = readyAgain || (pendingSeen && car.canFire);
    }
    EXPECT_TRUE(pendingSeen) << "the sighting schedules a shot";
    EXPECT_TRUE(readyAgain) << "the shot that found no bullet still sets canFire again";
}

}  // namespace
