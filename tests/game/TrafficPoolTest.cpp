/*
 * Runs the traffic pool inside a loaded scene and checks where cars are placed, when they are
 * moved ahead again and when a placement is refused. SetUp loads the road; a test then adds any
 * enemies and calls letLoose, whose single frame makes the first placements relative to cameraZ.
 * From there tests step frames or call ReAlignTraffic directly, and read back transforms, active
 * flags and collider bounds. A parked car is one whose object is inactive; it stays in the pool's
 * list.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "game/core/scoreManager.hpp"
#include "tests/game/RoadCarsFixture.hpp"

namespace {

using game::KZ_TrafficCar;
using game::KZ_TrafficPooling;

/// The pool of gameplay scene 1 let loose, the camera still at z 20 unless a test moves it.
class TrafficPoolTest : public gametest::RoadCars {
protected:
    void SetUp() override { loadRoad(0); }
    // The camera has to stand at cameraZ before the frame runs, because cars are placed relative
    // to it. gameStarted must be set by then too, or the frame leaves the road empty.
    void letLoose() {
        cameraTo(cameraZ);
        pool().object().setActive(true);
        handler().gameStarted = true;
        match.frames(1);
    }
    // The pointers are borrowed from the pool, which keeps ownership. A car under an inactive
    // parent is left out as well, since the check covers the whole hierarchy.
    std::vector<KZ_TrafficCar*> onRoad() {
        std::vector<KZ_TrafficCar*> cars;
        for (const auto& car : pool()._trafficCars) {
            if (car->object().activeInHierarchy()) cars.push_back(car.get());
        }
        return cars;
    }
    // Compares trigger volumes, the ones a placement is refused on, whereas the two-minute test
    // compares body colliders.
    static bool volumesMeet(const game::CarDriver& a, const game::CarDriver& b) {
        return a.triggerCollider->worldBounds().intersects(b.triggerCollider->worldBounds());
    }

    float cameraZ = 20;
};

TEST_F(TrafficPoolTest, NothingTakesTheRoadBeforeTheMatchStarts) {
    cameraTo(500);
    pool().object().setActive(true);
    handler().gameStarted = false;
    match.frames(20);
    EXPECT_EQ(pool()._trafficCars.size(), 34u) << "the scene's recipe, made at the first run";
    EXPECT_TRUE(onRoad().empty());
}

TEST_F(TrafficPoolTest, CarsArePlacedOnTheLanesAheadFacingAlongTheRoad) {
    letLoose();
    const std::vector<KZ_TrafficCar*> cars = onRoad();
    ASSERT_GT(cars.size(), 8u);
    const std::set<float> lanes(std::begin(lane), std::end(lane));
    for (KZ_TrafficCar* car : cars) {
        const engine::Vec3 at = car->transform().position();
        EXPECT_TRUE(lanes.count(at.x)) << at.x;
        EXPECT_EQ(at.x, lane[car->driver.currentLine]);
        EXPECT_GE(at.z, cameraZ + 100);
        EXPECT_LE(at.z, cameraZ + 300);
        EXPECT_FLOAT_EQ(at.y, 0.5f);
        EXPECT_EQ(car->transform().rotation(), engine::Quat::identity());
        for (KZ_TrafficCar* other : cars) {
            if (other != car) {
                EXPECT_FALSE(volumesMeet(car->driver, other->driver)) << "placed clear of each other";
            }
        }
    }
}

struct WindowCase {
    float fromCamera;  // where the car stands, along z from the camera
    bool active;
    bool realigned;
};

// Each edge is tried 0.1 to either side: with the camera at 20 the rear edge is z 5 and the far
// one z 345, so a car at 4.9 moves and one at 5.1 stays. The last row shows that being parked
// inside the window is not by itself a reason to be placed.
constexpr WindowCase windowCases[] = {
    {-14.9f, true, false}, {-15.1f, true, true}, {-15.1f, false, true}, {324.9f, true, false},
    {325.1f, true, true},  {325.1f, false, true}, {40.0f, false, false},
};

class RecyclingWindow : public TrafficPoolTest, public testing::WithParamInterface<WindowCase> {};

TEST_P(RecyclingWindow, OnlyCarsOutsideItAreMovedAheadParkedOrNot) {
    const WindowCase c = GetParam();
    letLoose();
    KZ_TrafficCar& car = *pool()._trafficCars[5];
    // Alone on the road, so that no placement is refused.
    for (const auto& other : pool()._trafficCars) other->object().setActive(false);
    // This moves the tested car as well, so its own position has to be set afterwards. At 100
    // ahead the others are inside the window and stay parked.
    for (const auto& other : pool()._trafficCars) other->transform().setPosition({lane[0], 0.5f, cameraZ + 100});
    car.transform().setPosition({lane[2], 0.5f, cameraZ + c.fromCamera});
    car.object().setActive(c.active);
    match.frames(1);
    const float z = car.transform().position().z;
    if (c.realigned) {
        EXPECT_GE(z, cameraZ + 100);
        EXPECT_LE(z, cameraZ + 300);
        EXPECT_TRUE(car.object().activeSelf()) << "a realigned car is back on the road";
    } else {
        EXPECT_NEAR(z, cameraZ + c.fromCamera, 2.0f);
        EXPECT_EQ(car.object().activeSelf(), c.active);
    }
}

INSTANTIATE_TEST_SUITE_P(Window, RecyclingWindow, testing::ValuesIn(windowCases));

TEST_F(TrafficPoolTest, APlacementIntoAnotherCarsLookAheadIsRefusedAndWaits) {
    game::enemyCar_AI& enemyCar = enemy(lane[0], cameraZ + 180);  // made before the pool, as the spawner's are
    letLoose();
    KZ_TrafficPooling& traffic = pool();
    traffic.lines.resize(1);  // one lane: every placement lands in lane 0
    for (const auto& other : traffic._trafficCars) other->object().setActive(false);
    std::vector<KZ_TrafficCar*> blockers;
    // Blockers stand at z 140, 220 and 300 and the enemy at 200, which leaves gaps between 120 and
    // 320 where a placement can still succeed.
    for (int i = 0; i < 3; ++i) {
        KZ_TrafficCar& blocker = *traffic._trafficCars[static_cast<std::size_t>(10 + i)];
        blocker.object().setActive(true);
        blocker.transform().setPosition({lane[0], 0.5f, cameraZ + 120 + 80.0f * static_cast<float>(i)});
        blockers.push_back(&blocker);
    }
    KZ_TrafficCar& placed = *traffic._trafficCars[0];
    int refused = 0, kept = 0;
    for (int i = 0; i < 80; ++i) {
        traffic.ReAlignTraffic(placed, 0.5f);
        bool meets = volumesMeet(placed.driver, enemyCar.driver);
        for (KZ_TrafficCar* blocker : blockers) meets = meets || volumesMeet(placed.driver, blocker->driver);
        EXPECT_EQ(placed.driver.currentLine, 0);
        EXPECT_EQ(placed.object().activeSelf(), !meets) << "at z " << placed.transform().position().z;
        (meets ? refused : kept) += 1;
    }
    // Both outcomes must turn up among the 80 tries, or the equality above would have been checked
    // for one side only.
    EXPECT_GT(refused, 5);
    EXPECT_GT(kept, 5);
    // A refused car waits parked ahead until the camera has passed it by 15.
    traffic.lines.assign(1, match.engine().findPath("TrafficPool/lane 1"));
    // Repeats until a placement is refused, so the car ends parked at a z inside the window, where
    // the following frames must leave it.
    do traffic.ReAlignTraffic(placed, 0.5f);
    while (placed.object().activeSelf());
    const float waitingAt = placed.transform().position().z;
    match.frames(3);
    EXPECT_FALSE(placed.object().activeSelf());
    EXPECT_EQ(placed.transform().position().z, waitingAt);
}

TEST_F(TrafficPoolTest, ChangeFrequencyRewritesTheRecipeButNotThePool) {
    letLoose();
    pool().changeFrequency();
    // Of the seven kinds written, only index 1 gets a nonzero frequency. The pool was already
    // built from the earlier recipe and keeps its 34 cars.
    const std::vector<int> expected = {0, 10, 0, 0, 0, 0, 0, 3};  // the eighth kind is left as it was
    ASSERT_EQ(pool().trafficCars.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(pool().trafficCars[i].frequence, expected[i]) << i;
    EXPECT_EQ(pool()._trafficCars.size(), 34u);
    pool().trafficCars.resize(2);
    pool().changeFrequency();  // fewer kinds than it names: it writes those there are
    EXPECT_EQ(pool().trafficCars[1].frequence, 10);
}

// A whole match with the full pool, two enemies kept on the road as the spawner keeps them, the
// camera running down the road at 40 units a second: every car placed clear of every other body,
// none ever below the road, the pool never grows.
TEST_F(TrafficPoolTest, TwoMinutesOfTrafficNeverPlaceACarInsideAnother) {
    game::enemyCar_AI& first = enemy(0, 150, "EnemyRaider");
    game::enemyCar_AI& second = enemy(0, 200, "EnemyHunter");
    letLoose();
    std::vector<physics::BoxCollider*> bodies;
    for (const auto& car : pool()._trafficCars) bodies.push_back(car->driver.bodyCollider.get());
    bodies.push_back(first.driver.bodyCollider.get());
    bodies.push_back(second.driver.bodyCollider.get());
    std::vector<float> lastZ(pool()._trafficCars.size());
    std::vector<bool> wasActive(pool()._trafficCars.size());
    int placements = 0;
    const std::size_t poolSize = pool()._trafficCars.size();
    for (int frame = 0; frame < 120 * 60; ++frame) {
        // At 60 frames a second this is two thirds of a unit per frame, 4800 units over the 7200
        // frames.
        cameraZ += 40.0f / 60.0f;
        cameraTo(cameraZ);
        for (auto [enemyCar, ahead] : {std::pair{&first, 150.0f}, std::pair{&second, 200.0f}}) {
            if (!enemyCar->object().activeSelf()) {
                enemyCar->transform().setPosition({0, 0.5f, cameraZ + ahead});
                enemyCar->object().setActive(true);
            }
        }
        match.frames(1);
        for (std::size_t i = 0; i < poolSize; ++i) {
            KZ_TrafficCar& car = *pool()._trafficCars[i];
            const bool active = car.object().activeSelf();
            const float z = car.transform().position().z;
            EXPECT_GT(car.transform().position().y, 0.4f) << "car " << i << " at frame " << frame;
            // A placement shows as a parked car turning active or as a jump of over 50 in one
            // frame. A car recycled from 15 behind lands at least 100 ahead, a jump of about 115
            // or more, far beyond what driving covers in a frame.
            const bool placedNow = active && (!wasActive[i] || z > lastZ[i] + 50);
            if (placedNow) {
                ++placements;
                const physics::Bounds own = car.driver.bodyCollider->worldBounds();
                for (physics::BoxCollider* other : bodies) {
                    if (other == car.driver.bodyCollider.get() || !other->object().activeInHierarchy()) continue;
                    EXPECT_FALSE(own.intersects(other->worldBounds())) << "car " << i << " placed inside another";
                }
            }
            wasActive[i] = active;
            lastZ[i] = z;
        }
    }
    EXPECT_GT(placements, 100);
    EXPECT_EQ(pool()._trafficCars.size(), poolSize);
    std::vector<KZ_TrafficCar*> all;
    match.engine().findComponents(all, true);
    EXPECT_EQ(all.size(), poolSize) << "no traffic car made after the start";
}

}  // namespace
