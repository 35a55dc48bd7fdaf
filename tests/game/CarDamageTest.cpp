/*
 * Shoots at standing cars with tagged triggers and checks when they are destroyed and which
 * requests they leave for explosions, coins and kill counting. Those requests are static fields,
 * so SetUp() clears them and switches off the armoury that would consume them. Enemies share one
 * static hit count while a traffic car keeps its own. In both cases a car is destroyed once its
 * hits times 5 exceed its threshold, and it is then deactivated, not deleted.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/enemies/enemyCar_helth.hpp"
#include "game/enemies/enemyKill_textIndicator.hpp"
#include "game/pickups/coinsScript.hpp"
#include "game/pickups/upgradeSpawner.hpp"
#include "game/signals/CoreSignals.hpp"
#include "game/signals/PickupSignals.hpp"
#include "game/traffic/trafficCar_healthManager.hpp"
#include "game/weapons/bulletManager.hpp"
#include "tests/game/RoadCarsFixture.hpp"

namespace {

using game::bulletManager;
using game::enemyCar_helth;
using game::trafficCar_healthManager;
using game::upgradeSpawner;

/// Cars standing still on the road, shot at by small tagged triggers.
class CarDamageTest : public gametest::RoadCars {
protected:
    void SetUp() override {
        loadRoad(0);
        // The scene's armoury would show the requested explosions at once and clear the requests
        // these tests look at.
        match.component<bulletManager>().setEnabled(false);
        enemyCar_helth::number_of_hits = 0;
        clearRequests();
    }
    // Leaves the shared hit count alone, so a test can clear the requests midway and still see
    // what becomes of earlier hits.
    void clearRequests() {
        bulletManager::activateExplosion = false;
        bulletManager::currentExplosionPosition = nullptr;
        upgradeSpawner::showCoins = false;
        upgradeSpawner::currentCoinPos = nullptr;
        enemyCar_helth::enemyDestroyed = enemyCar_helth::enemy_veh_destroyed = enemyCar_helth::bulletHit = false;
        trafficCar_healthManager::traffic_veh_destroyed = false;
    }
    template <class Car>
    void standStill(Car& car) {
        // One frame runs first, so the speeds are zeroed after the car's first update and not
        // before it.
        match.frames(1);
        car.driver.maximumSpeed = car.driver.u_speed = 0;
        // The template keyword is required because the type depends on Car; without it the
        // compiler would read the angle bracket as a comparison.
        car.object().template getComponent<physics::RigidBody>()->setVelocity({});
    }
    // The threshold is written after the car's first frame, so it replaces whatever the car
    // started with. A value of 30 falls to the 7th bullet, as 7 x 5 = 35.
    enemyCar_helth& standingEnemy(float x, int threshold) {
        auto& car = enemy(x, 60);
        standStill(car);
        auto& health = *car.object().getComponent<enemyCar_helth>();
        health.carHitThreshold_value = threshold;
        return health;
    }
    trafficCar_healthManager& standingTraffic(float x) {
        auto& car = traffic(x, 60);
        standStill(car);
        return *car.object().getComponent<trafficCar_healthManager>();
    }
    void hits(engine::Component& car, const std::string& tag, int count) {
        for (int i = 0; i < count; ++i) hit(car, tag);
    }
    /// The pick-up spawner serves a coin request in its next frame: a coin asked for is either still
    /// waiting or already lying on the road.
    std::vector<game::coinsScript*> coinsOnRoad() {
        std::vector<game::coinsScript*> coins;
        match.engine().findComponents(coins);
        return coins;
    }
    // Looks at both the flag and the road, since a frame may have turned the request into a coin
    // in the meantime.
    bool anyCoinAsked() { return upgradeSpawner::showCoins || !coinsOnRoad().empty(); }
    bool coinAskedAt(const engine::Object& car) {
        // A waiting request still names its car. Once served, only the coin's place is left to
        // compare, which works because the cars stand still and a destroyed one keeps its
        // position.
        if (upgradeSpawner::showCoins) return upgradeSpawner::currentCoinPos == &car;
        const auto coins = coinsOnRoad();
        return std::any_of(coins.begin(), coins.end(), [&](game::coinsScript* coin) {
            return engine::distance(coin->transform().position(), car.transform().position()) < 0.01f;
        });
    }
};

TEST_F(CarDamageTest, TheSeventhBulletDestroysALevelOneEnemy) {
    auto& health = standingEnemy(lane[1], 30);
    hits(health, "bullets", 6);
    EXPECT_TRUE(health.object().activeSelf()) << "6 x 5 is not more than 30";
    EXPECT_EQ(enemyCar_helth::number_of_hits, 6);
    // Each hit raised the shared bullet hit, which the car's driver took for a lane change.
    EXPECT_EQ(std::count(match.debugs().begin(), match.debugs().end(), "enemy change line due to bullet hit"), 6);
    EXPECT_FALSE(bulletManager::activateExplosion);
    // Kills are compared with a reading taken just before the shot, so the starting tally does not
    // matter.
    const int kills = game::signals::scoreManager::enemyKilled_value;
    hit(health, "bullets");
    EXPECT_FALSE(health.object().activeSelf());
    EXPECT_FALSE(lastShot->activeSelf()) << "the bullet goes back to its pool";
    EXPECT_EQ(enemyCar_helth::number_of_hits, 0);
    EXPECT_EQ(game::signals::scoreManager::enemyKilled_value, kills + 1) << "the referee counted the kill signal";
    EXPECT_TRUE(enemyCar_helth::enemy_veh_destroyed);
    EXPECT_TRUE(bulletManager::activateExplosion);
    EXPECT_TRUE(bulletManager::currentExplosionPosition == &health.object());
    EXPECT_TRUE(coinAskedAt(health.object()));
}

// Four hits on the first car and two on the second make 6 x 5 = 30, which is not enough. The next
// one makes 35 and destroys the second car after just three hits of its own.
TEST_F(CarDamageTest, TheHitCountIsSharedByAllEnemiesAndSurvivesParking) {
    auto& first = standingEnemy(lane[0], 30);
    auto& second = standingEnemy(lane[3], 30);
    hits(first, "bullets", 4);
    first.object().setActive(false);  // parked without being destroyed
    EXPECT_EQ(enemyCar_helth::number_of_hits, 4);
    hits(second, "bullets", 2);
    EXPECT_TRUE(second.object().activeSelf());
    hit(second, "bullets");
    EXPECT_FALSE(second.object().activeSelf()) << "the 3rd hit on the second car is the 7th";
    EXPECT_EQ(enemyCar_helth::number_of_hits, 0);
}

TEST_F(CarDamageTest, AMissileDestroysAnEnemyAtOnceWithoutABulletHit) {
    // With a threshold of 150, two bullets reach just 10, so the destruction can come only from
    // the missile.
    auto& health = standingEnemy(lane[1], 150);
    hits(health, "bullets", 2);
    // The two bullets raised this flag; it is lowered here so the last check sees what the missile
    // does.
    enemyCar_helth::bulletHit = false;
    const int kills = game::signals::scoreManager::enemyKilled_value;
    hit(health, "mesile");
    EXPECT_FALSE(health.object().activeSelf());
    EXPECT_FALSE(lastShot->activeSelf()) << "the missile is spent";
    EXPECT_EQ(enemyCar_helth::number_of_hits, 0);
    EXPECT_EQ(game::signals::scoreManager::enemyKilled_value, kills + 1);
    EXPECT_TRUE(enemyCar_helth::enemy_veh_destroyed);
    EXPECT_TRUE(coinAskedAt(health.object()));
    EXPECT_FALSE(enemyCar_helth::bulletHit);
}

TEST_F(CarDamageTest, ATrafficCarCountsItsOwnHitsFromBothGuns) {
    auto& shotAt = standingTraffic(lane[1]);
    auto& other = standingTraffic(lane[3]);
    hits(other, "bullets", 3);
    hits(shotAt, "bullets", 15);
    // Taking the car back into use must not repair it: 15 hits before and 5 after still add up to
    // 20, and the 21st destroys it.
    shotAt.object().getComponent<game::KZ_TrafficCar>()->OnReAligned();  // recycled: the damage stays
    hits(shotAt, "bullets", 5);
    EXPECT_TRUE(shotAt.object().activeSelf()) << "20 x 5 is not more than 100";
    EXPECT_TRUE(lastShot->activeSelf()) << "a player bullet is left to show its own hit";
    EXPECT_EQ(other.number_of_hits, 3);
    hit(shotAt, "bullets");
    EXPECT_FALSE(shotAt.object().activeSelf());
    EXPECT_EQ(shotAt.number_of_hits, 0);
    EXPECT_TRUE(bulletManager::activateExplosion);
    EXPECT_TRUE(bulletManager::currentExplosionPosition == &shotAt.object());
    EXPECT_TRUE(coinAskedAt(shotAt.object()));
    EXPECT_TRUE(trafficCar_healthManager::traffic_veh_destroyed);
    EXPECT_EQ(other.number_of_hits, 3);
}

// Both kinds of bullet add to one count, 10 + 10, but the last hit decides the reward. Here an
// enemy fired it, so the car explodes without coins and without counting as the player's.
TEST_F(CarDamageTest, AnEnemyBulletsLastHitWrecksATrafficCarWithoutCoins) {
    auto& car = standingTraffic(lane[1]);
    hits(car, "bullets", 10);
    hits(car, "enemy bullets", 10);
    EXPECT_TRUE(car.object().activeSelf());
    hit(car, "enemy bullets");
    EXPECT_FALSE(car.object().activeSelf());
    EXPECT_TRUE(bulletManager::activateExplosion);
    EXPECT_FALSE(anyCoinAsked());
    EXPECT_FALSE(trafficCar_healthManager::traffic_veh_destroyed);
}

// A missile lies between the two kinds of bullet: the wreck is credited to the player, as with a
// player's bullet, but no coins are asked for.
TEST_F(CarDamageTest, AMissileWrecksATrafficCarAndCountsForThePlayerWithoutCoins) {
    auto& car = standingTraffic(lane[1]);
    hit(car, "mesile");
    EXPECT_FALSE(car.object().activeSelf());
    EXPECT_FALSE(lastShot->activeSelf());
    EXPECT_TRUE(bulletManager::activateExplosion);
    EXPECT_TRUE(trafficCar_healthManager::traffic_veh_destroyed);
    EXPECT_FALSE(anyCoinAsked());
}

TEST_F(CarDamageTest, AMonsterKillBlowsUpEveryCarOnTheRoadHalfASecondLater) {
    auto& enemyA = standingEnemy(lane[0], 50);
    auto& enemyB = standingEnemy(lane[3], 50);
    auto& civilian = standingTraffic(lane[1]);
    // Two hits make the shared count non-zero, so its return to 0 below means something. The
    // requests they raised are cleared so that later checks see the monster kill alone.
    hits(enemyA, "bullets", 2);
    clearRequests();
    const int kills = game::signals::scoreManager::enemyKilled_value;
    // The signal is up for one frame, which is enough for all three cars to start their
    // explosions. The second frame lets the kill be counted.
    game::signals::monstorKillUpgrade_Script::isMonstorkill = true;
    match.frames(1);
    game::signals::monstorKillUpgrade_Script::isMonstorkill = false;
    match.frames(1);
    EXPECT_EQ(game::signals::scoreManager::enemyKilled_value, kills + 1) << "two kills signalled in one frame count once";
    EXPECT_EQ(enemyCar_helth::number_of_hits, 0);
    // Enemies and traffic cars keep their wreck in unrelated types, so the loop uses the common
    // base and casts back; whatever is not the civilian is an enemy.
    for (engine::Component* car : {static_cast<engine::Component*>(&enemyA), static_cast<engine::Component*>(&enemyB),
                                   static_cast<engine::Component*>(&civilian)}) {
        const engine::Ref<engine::Object>& blast =
            car == &civilian ? civilian.wreck.temp_explosion : static_cast<enemyCar_helth*>(car)->wreck.temp_explosion;
        ASSERT_TRUE(blast);
        EXPECT_TRUE(blast->activeSelf());
        EXPECT_NEAR(engine::distance(blast->transform().position(), car->transform().position()), 0, 0.01f);
        EXPECT_TRUE(car->object().activeSelf()) << "it drives on for half a second";
    }
    // Just over the half second the cars drive on after the explosion starts.
    match.run(0.55f);
    EXPECT_FALSE(enemyA.object().activeSelf());
    EXPECT_FALSE(enemyB.object().activeSelf());
    EXPECT_FALSE(civilian.object().activeSelf());
    EXPECT_FALSE(anyCoinAsked()) << "a monster kill asks for no coins at the spot";
    EXPECT_FALSE(enemyCar_helth::enemy_veh_destroyed);
    EXPECT_FALSE(trafficCar_healthManager::traffic_veh_destroyed);
    EXPECT_FALSE(enemyCar_helth::bulletHit);
    // The condition must be set again after use, or a later monster kill would find the cars
    // unprepared.
    EXPECT_TRUE(enemyA.wreck.updateCondition && civilian.wreck.updateCondition) << "ready for the next one";
}

TEST_F(CarDamageTest, TheKillNoticeHidesItselfASecondAfterEachShowing) {
    engine::Object& notice = match.engine().createObject("kill notice");
    notice.addComponent<game::enemyKill_textIndicator>();
    match.run(0.9f);
    EXPECT_TRUE(notice.activeSelf());
    match.run(0.2f);
    EXPECT_FALSE(notice.activeSelf());
    // Showing the notice again has to start a full new second: it is still visible after 0.9
    // seconds and gone after 1.1.
    notice.setActive(true);
    match.run(0.9f);
    EXPECT_TRUE(notice.activeSelf());
    match.run(0.2f);
    EXPECT_FALSE(notice.activeSelf());
}

}  // namespace
