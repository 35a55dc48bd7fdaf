/*
 * Checks how traffic and enemy cars drive: the speeds they settle at, their lane changes, what
 * they do about blockers, bullets and crashes, when they park, and how their lights, wheels and
 * colliders are set up. Each test loads a road, has cars placed on it, steps the match by frames
 * or seconds, and then reads the cars' driver, transform or rigid body. Tests that steer a car by
 * hand write to its driver after a first frame has passed. The signals are globals shared by all
 * cars, so the test that raises the win signal lowers it again itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Layers.hpp"
#include "engine/scene/Light.hpp"
#include "game/signals/CoreSignals.hpp"
#include "game/signals/EnemySignals.hpp"
#include "tests/game/RoadCarsFixture.hpp"

namespace {

using game::ChangingLines;
using game::SignalsOn;
using gametest::RoadCars;

using CarDriverTest = RoadCars;

// One row per player car, since the choice of player car sets the top speeds of the others. For
// car 1 the enemy aims at 0.8 * 80 = 64 and the traffic car at 0.8 * 60 = 48.
struct CruiseCase {
    int playerCar;
    float enemyTop, trafficTop;  // the cars' top speeds; they aim at 0.8 of them
};

// Car 3 has no figure of its own: both keep their templates' 60 and 40.
constexpr CruiseCase cruiseCases[] = {{0, 60, 40}, {1, 80, 60}, {2, 100, 80}, {3, 60, 40}};

class CruiseSpeed : public RoadCars, public testing::WithParamInterface<CruiseCase> {};

TEST_P(CruiseSpeed, FollowsTheChosenCarAndHoldsIt) {
    const CruiseCase c = GetParam();
    loadRoad(c.playerCar);
    auto& enemy = this->enemy(lane[1], 40);
    auto& traffic = this->traffic(lane[2], 40);
    // Four seconds give both cars time to reach their speed before it is taken as the steady one.
    match.run(4);
    EXPECT_FLOAT_EQ(enemy.driver.desiredSpeed, 0.8f * c.enemyTop);
    EXPECT_FLOAT_EQ(traffic.driver.desiredSpeed, 0.8f * c.trafficTop);
    EXPECT_FLOAT_EQ(traffic.driver._maximumSpeed, c.trafficTop);
    auto* body = enemy.object().getComponent<physics::RigidBody>();
    // It drives at the speed it aims at, the body's drag of 1 notwithstanding.
    const float steady = body->velocity().z;
    // One more second must change the speed by no more than 0.05, which tells a held speed from
    // one that is still climbing or decaying.
    match.run(1);
    EXPECT_NEAR(body->velocity().z, steady, 0.05f);
    // The margin scales with the top speed: for 60 the car must do 48, give or take 0.6. The sign
    // matters too, as a car driving backwards would read -48.
    EXPECT_NEAR(steady, 0.8f * c.enemyTop, 0.01f * c.enemyTop) << "driving along +z";
    EXPECT_NEAR(traffic.object().getComponent<physics::RigidBody>()->velocity().z, 0.8f * c.trafficTop,
                0.01f * c.trafficTop);
    EXPECT_NEAR(enemy.transform().position().x, lane[1], 0.01f) << "in its lane";
}

INSTANTIATE_TEST_SUITE_P(PlayerCars, CruiseSpeed, testing::ValuesIn(cruiseCases));

// With player car 1 the traffic cruise is 60, so a realigned car's top speed must lie between 60
// and 90.
TEST_F(CarDriverTest, RealignmentDrawsTheTopSpeedBetweenOnceAndOneAndAHalfTheCruise) {
    loadRoad(1);
    auto& car = traffic(lane[0], 40);
    match.frames(1);
    // Start values outside the range, so that the first draw replaces both.
    float lowest = 1000, highest = 0;
    for (int i = 0; i < 200; ++i) {
        car.OnReAligned();
        lowest = std::min(lowest, car.driver.maximumSpeed);
        highest = std::max(highest, car.driver.maximumSpeed);
    }
    EXPECT_GE(lowest, 60.0f);
    EXPECT_LE(highest, 90.0f);
    // A draw stuck at one value would pass both bounds above; over 200 draws the values must cover
    // more than 20 of the 30 available.
    EXPECT_GT(highest - lowest, 20.0f) << "spread over the range";
    match.frames(2);
    EXPECT_FLOAT_EQ(car.driver.desiredSpeed, 0.8f * car.driver.maximumSpeed);
    // A blocking car that leaves: back to the cruise speed.
    car.driver.maximumSpeed = car.halfSpeed;
    // Ten units ahead in the same lane, near enough to be noticed. The car already holds its
    // halved speed, so a return to u_speed can only come from the blocker going away.
    auto& blocker = traffic(lane[0], 50);
    match.frames(2);
    // The blocker is switched off where it stands instead of driving away, and that too has to
    // count as a free road.
    blocker.object().setActive(false);
    match.frames(2);
    EXPECT_FLOAT_EQ(car.driver.maximumSpeed, car.driver.u_speed);
}

TEST_F(CarDriverTest, ABlockingCarHalvesTheSpeedAndStartsASwerve) {
    loadRoad(0);
    auto& behind = traffic(lane[1], 40);
    auto& ahead = traffic(lane[1], 50, "TrafficBus");
    match.frames(1);
    // Both values are zeroed because u_speed is what a car goes back to once its way is clear;
    // with maximumSpeed alone at 0 it could drive off again.
    ahead.driver.maximumSpeed = ahead.driver.u_speed = 0;  // parked in the lane
    match.frames(3);
    EXPECT_FLOAT_EQ(behind.driver.maximumSpeed, behind.halfSpeed);
    // Lane 1 has a neighbour on both sides, so the test accepts a swerve either way.
    EXPECT_NE(behind.driver.changingLines, ChangingLines::Straight);
    EXPECT_FLOAT_EQ(behind.driver.desiredSpeed, 0.8f * behind.halfSpeed);
}

struct LaneChangeCase {
    bool enemy;
    int fromLane;
    ChangingLines change;
    int toLane;  // the lane it ends in; the same lane when there is none on that side
    float yaw;   // degrees while on its way
};

// The first four rows ask for a lane beyond the edge, so the car stays and the yaw is 0. The last
// four cross between the inner lanes 1 and 2: traffic turns 5 degrees and enemies 10, positive to
// the right and negative to the left.
constexpr LaneChangeCase laneChangeCases[] = {
    {false, 0, ChangingLines::Left, 0, 0},   {false, 3, ChangingLines::Right, 3, 0},
    {true, 0, ChangingLines::Left, 0, 0},    {true, 3, ChangingLines::Right, 3, 0},
    {false, 1, ChangingLines::Right, 2, 5},  {false, 2, ChangingLines::Left, 1, -5},
    {true, 1, ChangingLines::Right, 2, 10},  {true, 2, ChangingLines::Left, 1, -10},
};

/// A car of either kind, a frame on the road in its lane, just told to change lanes.
struct LaneChanger {
    // Both members refer into the placed car, so they are good only as long as it exists. The
    // driver is kept separately because it is reached through the concrete car type, not through
    // Component.
    engine::Component& car;
    game::CarDriver& driver;
};

class LaneChangeFixture : public RoadCars {
protected:
    // Places the car, lets one frame pass and only then writes the lane and the direction, so that
    // nothing the car sets up in its first frame can overwrite them. The change itself begins with
    // the caller's next frame.
    LaneChanger startLaneChange(int playerCar, bool isEnemy, int fromLane, ChangingLines change) {
        loadRoad(playerCar);
        engine::Component* car = nullptr;
        game::CarDriver* driver = nullptr;
        if (isEnemy) {
            auto& placed = enemy(lane[fromLane], 40);
            car = &placed;
            driver = &placed.driver;
        } else {
            auto& placed = traffic(lane[fromLane], 40);
            car = &placed;
            driver = &placed.driver;
        }
        match.frames(1);
        driver->currentLine = fromLane;
        driver->changingLines = change;
        return {*car, *driver};
    }
};

class LaneChange : public LaneChangeFixture, public testing::WithParamInterface<LaneChangeCase> {};

TEST_P(LaneChange, EndsInTheNextLaneOrIsDroppedAtTheEdge) {
    const LaneChangeCase c = GetParam();
    auto [car, driver] = startLaneChange(0, c.enemy, c.fromLane, c.change);
    // One frame is enough for the driver either to drop the request or to set its indicator and
    // steering angle.
    match.frames(1);
    if (c.toLane == c.fromLane) {
        EXPECT_EQ(driver.changingLines, ChangingLines::Straight) << "no lane on that side";
        EXPECT_EQ(driver.signalsOn, SignalsOn::Off);
    } else {
        EXPECT_EQ(driver.signalsOn, c.change == ChangingLines::Left ? SignalsOn::Left : SignalsOn::Right);
        // Comparing rotations by the angle between them avoids wrap-around: a yaw of -5 and one of
        // 355 are the same here.
        EXPECT_NEAR(engine::angleBetween(driver.steeringAngle, engine::Quat::fromEuler({0, c.yaw, 0})), 0, 0.01f);
    }
    // Six seconds cover the whole crossing. For a refused change toLane equals fromLane, so the
    // same checks then show that the car stayed where it was.
    match.run(6);
    EXPECT_EQ(driver.changingLines, ChangingLines::Straight);
    EXPECT_EQ(driver.currentLine, c.toLane);
    // Straightened out where the lane counts as reached, and kept there.
    EXPECT_NEAR(car.transform().position().x, lane[c.toLane], 0.55f);
    EXPECT_NEAR(engine::angleBetween(car.transform().rotation(), engine::Quat::identity()), 0, 0.5f);
    EXPECT_EQ(driver.signalsOn, SignalsOn::Off);
}

INSTANTIATE_TEST_SUITE_P(Lanes, LaneChange, testing::ValuesIn(laneChangeCases));

struct OuterLaneCase {
    bool enemy;
    int fromLane, toLane;
};

constexpr OuterLaneCase outerLaneCases[] = {{true, 1, 0}, {true, 2, 3}, {false, 1, 0}, {false, 2, 3}};

class OuterLaneChange : public LaneChangeFixture, public testing::WithParamInterface<OuterLaneCase> {};

// At the fastest cruise a car swerving into an edge lane must settle there, not run on past it
// and off the road (where it would park itself in front of the player).
TEST_P(OuterLaneChange, SettlesInTheEdgeLaneAtTheFastestCruise) {
    const OuterLaneCase c = GetParam();
    // Player car 2 brings the highest top speeds in the cruise table, 100 for enemies and 80 for
    // traffic. The direction follows from the lane numbers, which grow to the right.
    auto [car, driver] = startLaneChange(2, c.enemy, c.fromLane,
                                         c.toLane < c.fromLane ? ChangingLines::Left : ChangingLines::Right);
    float worst = 0;
    bool arrived = false;
    // 360 single frames instead of one long run, so that a brief overshoot is caught even if the
    // car comes back afterwards.
    for (int frame = 0; frame < 6 * 60; ++frame) {
        cameraTo(car.transform().position().z - 20);  // keep it in the camera's window
        match.frames(1);
        // Ends the test at once, because the position and speed of a parked car would say nothing
        // about the lane change.
        ASSERT_TRUE(car.object().activeSelf()) << "parked itself at x " << car.transform().position().x
                                               << " after frame " << frame;
        arrived = arrived || driver.changingLines == ChangingLines::Straight;
        // Measured only from arrival on; before that the car is rightly up to a whole lane away
        // from its goal.
        if (arrived) worst = std::max(worst, std::abs(car.transform().position().x - lane[c.toLane]));
    }
    EXPECT_EQ(driver.currentLine, c.toLane);
    // Without this a car that never finished its change would pass the next check, since worst
    // would still be 0.
    EXPECT_TRUE(arrived);
    EXPECT_LE(worst, 0.55f) << "runs on past the lane it changed into";
    EXPECT_NEAR(engine::angleBetween(car.transform().rotation(), engine::Quat::identity()), 0, 0.5f);
    // The car must not settle by giving up its speed: an enemy aiming at 80 still has to do more
    // than 56.
    EXPECT_GT(car.object().getComponent<physics::RigidBody>()->velocity().z, 0.7f * driver.desiredSpeed);
}

INSTANTIATE_TEST_SUITE_P(EdgeLanes, OuterLaneChange, testing::ValuesIn(outerLaneCases));

// The hit is one shared flag, not addressed to a car: the first car to see it clears it and
// schedules its own lane change. Both cars stand in inner lanes, so whichever takes it has room on
// either side.
TEST_F(CarDriverTest, ABulletHitMakesExactlyOneEnemyChangeLanesASecondLater) {
    loadRoad(0);
    auto& first = enemy(lane[1], 40);
    auto& second = enemy(lane[2], 60);
    match.frames(1);
    first.driver.currentLine = 1;
    second.driver.currentLine = 2;
    game::signals::enemyCar_helth::bulletHit = true;
    match.frames(1);
    EXPECT_FALSE(game::signals::enemyCar_helth::bulletHit) << "taken by the first car to see it";
    EXPECT_EQ(std::count(match.debugs().begin(), match.debugs().end(), "enemy change line due to bullet hit"), 1);
    // Together with the frame before, this is still short of the full second; the 0.2 s run
    // further down goes past it.
    match.run(0.9f);
    EXPECT_EQ(first.driver.changingLines, ChangingLines::Straight);
    EXPECT_EQ(second.driver.changingLines, ChangingLines::Straight);
    match.run(0.2f);
    // Adds the two comparisons as 0 or 1. Only the sum is checked, because which car takes the hit
    // is not fixed.
    const int changing = (first.driver.changingLines != ChangingLines::Straight) +
                         (second.driver.changingLines != ChangingLines::Straight);
    EXPECT_EQ(changing, 1);
}

TEST_F(CarDriverTest, HazardLightsOnlyForACrashAfterTheFirstHalfSecond) {
    loadRoad(0);
    // A wall across the lane: the early car meets it at once, the late one after about a second.
    for (float z : {44.0f, 120.0f}) {
        engine::Object& wall = match.engine().createObject("wall");
        wall.transform().setPosition({lane[1], 1, z});
        match.frames(0);
        // One unit deep, so the near faces lie at z 43.5 and 119.5, some 2.5 and 34.5 units from
        // where the two cars' positions start.
        wall.addComponent<physics::BoxCollider>().size = {3, 2, 1};
    }
    auto& early = traffic(lane[1], 41);
    auto& late = traffic(lane[1], 85);
    match.frames(1);
    early.OnReAligned();
    late.OnReAligned();
    match.run(0.3f);
    EXPECT_EQ(early.driver.signalsOn, SignalsOn::Off) << "within the spawn protection";
    match.run(1.5f);
    // Must hold before the blinking is counted, since the counts below assume that all indicators
    // are on.
    ASSERT_EQ(late.driver.signalsOn, SignalsOn::All);
    // Every indicator blinks with a one second period, lit in the first half.
    std::vector<int> litFrames(late.driver.signalLights.size());
    // 120 frames at 60 a second span two whole periods, so each light is lit for about 2 * 30 = 60
    // frames whatever point of the blink the count starts at.
    for (int frame = 0; frame < 120; ++frame) {
        match.frames(1);
        for (std::size_t i = 0; i < litFrames.size(); ++i) litFrames[i] += late.driver.signalLights[i]->intensity == 1.0f;
    }
    for (const int lit : litFrames) EXPECT_NEAR(lit, 60, 6);
}

TEST_F(CarDriverTest, TwoWayModeFacesTheLeftLanesBackAndNeverSteers) {
    loadRoad(0);
    cameraTo(20);  // the pool's cars wait at their template's place until the camera is 15 past it
    // The mode is set before the pool is switched on, so the cars it places are already turned for
    // two-way traffic.
    handler().mode = game::Mode::TwoWay;
    handler().gameStarted = true;
    pool().object().setActive(true);
    match.frames(2);
    int backwards = 0, forwards = 0;
    for (const auto& car : pool()._trafficCars) {
        // Pool cars not in use have not been placed on the road, so their heading means nothing.
        if (!car->object().activeInHierarchy()) continue;
        const float yaw = car->transform().eulerAngles().y;
        if (car->transform().position().x > 0) {
            EXPECT_NEAR(yaw, 0, 0.01f);
            ++forwards;
        } else {
            EXPECT_NEAR(yaw, 180, 0.01f);
            ++backwards;
        }
    }
    // Both counts must be above zero, or the loop might have checked only one direction, or no car
    // at all.
    EXPECT_GT(backwards, 0);
    EXPECT_GT(forwards, 0);
    auto& oncoming = place<game::KZ_TrafficCar>("TrafficSaloon", {lane[1], 0.5f, 150}, engine::Quat::fromEuler({0, 180, 0}));
    match.frames(1);
    oncoming.driver.currentLine = 1;
    // Asks for a lane change that would be possible in the other tests; here neither position nor
    // heading may react, while the speed below shows that the car is still being driven.
    oncoming.driver.changingLines = ChangingLines::Left;
    match.run(2);
    EXPECT_NEAR(oncoming.transform().position().x, lane[1], 0.01f) << "no lane change";
    EXPECT_NEAR(oncoming.transform().eulerAngles().y, 180, 0.01f) << "no steering";
    EXPECT_LT(oncoming.object().getComponent<physics::RigidBody>()->velocity().z, -20) << "its speed control runs";
}

TEST_F(CarDriverTest, CarsParkOffTheRoadFarFromTheCameraAndAtTheEnd) {
    loadRoad(0);
    // The cars go in pairs around the limits: 6.5 to either side is off the road, and -31 and -29
    // lie just beyond and just within the 30 units allowed behind the camera.
    auto& wideTraffic = traffic(6.5f, 40);
    auto& wideEnemy = enemy(-6.5f, 40);
    auto& farEnemy = enemy(0, 330);
    auto& behindEnemy = enemy(0, -31);
    auto& keptEnemy = enemy(lane[1], -29);
    auto& farTraffic = traffic(lane[1], 330);
    match.frames(1);
    EXPECT_FALSE(wideTraffic.object().activeSelf());
    EXPECT_FALSE(wideEnemy.object().activeSelf());
    EXPECT_FALSE(farEnemy.object().activeSelf());
    EXPECT_FALSE(behindEnemy.object().activeSelf()) << "more than enemydisableDistance (30) behind";
    EXPECT_TRUE(keptEnemy.object().activeSelf());
    EXPECT_TRUE(farTraffic.object().activeSelf()) << "the pool, not the car, recycles traffic far ahead";

    // The two cars left over from the first frame show the effect of the win alone. The signal is
    // lowered right after that frame, as it would otherwise carry over into later tests.
    game::signals::scoreManager::isGamewin = true;
    match.frames(1);
    game::signals::scoreManager::isGamewin = false;
    EXPECT_FALSE(keptEnemy.object().activeSelf());
    EXPECT_FALSE(farTraffic.object().activeSelf());
}

TEST_F(CarDriverTest, LightsFollowTheNightAndWheelsTurnWithTheSpeed) {
    loadRoad(0, 2);  // the night scene
    match.frames(1);
    auto& car = traffic(lane[1], 60);
    match.run(2);
    EXPECT_TRUE(car.driver.headlightsOn);
    EXPECT_NEAR(car.driver.headLights[0]->intensity, 0.5f, 0.01f);
    EXPECT_NEAR(car.driver.brakeLights[0]->intensity, 0.3f, 0.01f) << "lit, never full with the spacing held";
    EXPECT_TRUE(car.driver.headLights[0]->perVertex);
    EXPECT_EQ(car.driver.headLights[0]->cullingMask, 0);
    // A copy of the rotation, so the next frame cannot change it. The angle between the two has no
    // sign: this shows that the wheel turns, not which way.
    const engine::Quat before = car.driver.wheelModels[0]->transform().localRotation();
    match.frames(1);
    EXPECT_GT(engine::angleBetween(before, car.driver.wheelModels[0]->transform().localRotation()), 1.0f);
}

TEST_F(CarDriverTest, EveryPartOfACarIsOnTheTrafficLayerAndItsLookAheadOnItsOwn) {
    loadRoad(0);
    for (const char* id : {"TrafficHatchback", "TrafficBigLorry", "EnemyJuggernaut"}) {
        engine::Object& car = match.engine().instantiate(match.engine().resources().getTemplate(id));
        const engine::Object* volume = car.find("TriggerVolume");
        // Stops here if the volume is missing, because it is dereferenced below.
        ASSERT_NE(volume, nullptr) << id;
        EXPECT_EQ(volume->layer(), engine::Layers::byName("TrafficCarVolume")) << id;
        EXPECT_EQ(car.find("PaintableBody")->layer(), engine::Layers::byName("TrafficCar")) << id;
        const auto* body = car.find("PaintableBody")->getComponent<physics::BoxCollider>();
        const auto* look = volume->getComponent<physics::BoxCollider>();
        // A body 4 long from z -2 to 2 needs a volume 16 long, reaching from -2 to 2 + 3 * 4 = 14.
        // The size alone would not catch a volume that is centred on the car, hence the checks on
        // both ends.
        EXPECT_FLOAT_EQ(look->size.z, 4 * body->size.z) << id;
        // From the car's rear to three body lengths ahead of its nose.
        const physics::Bounds seen = look->worldBounds(), solid = body->worldBounds();
        EXPECT_NEAR(seen.min().z, solid.min().z, 0.01f) << id;
        EXPECT_NEAR(seen.max().z, solid.max().z + 3 * body->size.z, 0.01f) << id;
        EXPECT_GT(solid.min().y, 0.0f) << id << ": the body clears the road";
    }
}

}  // namespace
