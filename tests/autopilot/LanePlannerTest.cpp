#include "autopilot/LanePlanner.hpp"

#include <gtest/gtest.h>

namespace autopilot {
namespace {

constexpr float lane1 = -5.0625f, lane2 = -1.6875f, lane3 = 1.6875f, lane4 = 5.0625f;

/// The player's car in lane 2 at 80 a second on an otherwise empty four-lane road.
RoadPicture road() {
    RoadPicture picture;
    picture.x = lane2;
    picture.speed = 80;
    picture.lanes = {lane1, lane2, lane3, lane4};
    return picture;
}

Mover car(Mover::Kind kind, float x, float ahead, float speed) {
    Mover other;
    other.kind = kind;
    other.x = x;
    other.z = ahead;
    other.speed = speed;
    return other;
}

TEST(LanePlannerTest, KeepsAClearLane) {
    LanePlanner planner;
    EXPECT_FLOAT_EQ(planner.choose(road()).targetX, lane2);
}

TEST(LanePlannerTest, LeavesTheLaneOfASlowCarAheadForAClearOne) {
    RoadPicture picture = road();
    picture.cars = {car(Mover::Kind::Traffic, lane2, 60, 35), car(Mover::Kind::Traffic, lane1, 70, 35)};
    LanePlanner planner;
    const LanePlan plan = planner.choose(picture);
    EXPECT_FLOAT_EQ(plan.targetX, lane3);
    EXPECT_EQ(plan.rammedTraffic, -1);
}

TEST(LanePlannerTest, WaitsForACarAlongsideToPassBeforeCrossingItsLane) {
    // Lane 2 is blocked ahead, lane 3 has a car alongside: only lane 1 is free at once.
    RoadPicture picture = road();
    picture.cars = {car(Mover::Kind::Traffic, lane2, 45, 35), car(Mover::Kind::Traffic, lane3, 0, 80)};
    LanePlanner planner;
    EXPECT_FLOAT_EQ(planner.choose(picture).targetX, lane1);
}

TEST(LanePlannerTest, NamesTheCarItCannotGetRound) {
    // A wall of slow cars across the road, too near to swerve: the one in the lane is to be shot.
    RoadPicture picture = road();
    for (float x : picture.lanes) picture.cars.push_back(car(Mover::Kind::Traffic, x, 12, 30));
    LanePlanner planner;
    const LanePlan plan = planner.choose(picture);
    ASSERT_GE(plan.rammedTraffic, 0);
    EXPECT_FLOAT_EQ(picture.cars[static_cast<std::size_t>(plan.rammedTraffic)].x, lane2);
}

TEST(LanePlannerTest, KeepsOutOfTheLaneInFrontOfAnEnemyItHasPassed) {
    // Just past an enemy as fast as the car in the next lane: cutting in front of it puts the car in
    // its sight for good.
    RoadPicture picture = road();
    picture.cars = {car(Mover::Kind::Enemy, lane3, -6, 80)};
    picture.aimX = lane3;
    picture.aimWeight = 10;
    LanePlanner planner;
    EXPECT_FLOAT_EQ(planner.choose(picture).targetX, lane2);
}

TEST(LanePlannerTest, DrivesThroughWhatItWantsAndRoundWhatItDoesNot) {
    RoadPicture picture = road();
    Item wanted;
    wanted.x = lane3;
    wanted.z = 70;
    wanted.worth = 100;
    picture.items = {wanted};
    LanePlanner planner;
    EXPECT_FLOAT_EQ(planner.choose(picture).targetX, lane3);

    Item unwanted = wanted;
    unwanted.x = lane2;
    unwanted.worth = -300;
    picture.items = {unwanted};
    LanePlanner fresh;
    EXPECT_NE(fresh.choose(picture).targetX, lane2);
}

TEST(LanePlannerTest, RamsAnEnemyWhileTheRamIsArmedAndIgnoresTraffic) {
    RoadPicture picture = road();
    picture.ramArmed = true;
    picture.cars = {car(Mover::Kind::Traffic, lane3, 30, 35), car(Mover::Kind::Enemy, lane3, 60, 48)};
    LanePlanner planner;
    EXPECT_FLOAT_EQ(planner.choose(picture).targetX, lane3);
}

TEST(LanePlannerTest, SidewaysSpeedStopsOnTheSpotWithinTheGrip) {
    EXPECT_FLOAT_EQ(LanePlanner::sidewaysSpeedFor(0), 0);
    EXPECT_LT(LanePlanner::sidewaysSpeedFor(-1), 0);
    // Braking from the speed asked for at any offset stops the car before the spot.
    for (float offset : {0.1f, 0.5f, 1.0f, 3.4f, 6.75f, 10.0f}) {
        const float speed = LanePlanner::sidewaysSpeedFor(offset);
        EXPECT_LE(speed * speed / (2 * LanePlanner::grip), offset) << offset;
    }
}

TEST(PredictedXTest, ALaneChangeEndsOnTheNextLaneCentre) {
    const std::vector<float> lanes = {lane1, lane2, lane3, lane4};
    Mover changing = car(Mover::Kind::Traffic, lane2 + 1, 0, 40);
    changing.sidewaysSpeed = 3.5f;
    EXPECT_NEAR(predictedX(changing, 0.2f, lanes), lane2 + 1.7f, 1e-5f);
    EXPECT_FLOAT_EQ(predictedX(changing, 5.0f, lanes), lane3);
    changing.sidewaysSpeed = -3.5f;
    EXPECT_FLOAT_EQ(predictedX(changing, 5.0f, lanes), lane2);
    Mover keeping = car(Mover::Kind::Traffic, lane4, 0, 40);
    EXPECT_FLOAT_EQ(predictedX(keeping, 5.0f, lanes), lane4);
}

TEST(BlockedAheadTest, ACarCloseInFrontInTheLaneBlocks) {
    const std::vector<Mover> cars = {car(Mover::Kind::Traffic, lane2, 0, 40), car(Mover::Kind::Traffic, lane2, 15, 30),
                                     car(Mover::Kind::Traffic, lane3, 0, 40), car(Mover::Kind::Traffic, lane3, 40, 30)};
    EXPECT_TRUE(blockedAhead(cars[0], cars));
    EXPECT_FALSE(blockedAhead(cars[1], cars));  // the one in front sees nothing ahead
    EXPECT_FALSE(blockedAhead(cars[2], cars));  // beyond its sight
}

}  // namespace
}  // namespace autopilot
