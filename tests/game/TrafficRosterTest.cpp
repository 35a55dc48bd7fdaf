/*
 * Exercises the roster alone, with cars as plain indices and their z kept in a vector, so no scene
 * is needed. Calls to cameOnRoad, park and forget change a car's state; settle then asks the
 * callback for the z of parked cars, and parkedOutside answers from what was read. A settle
 * therefore comes between parking a car and querying where it stands.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "game/traffic/TrafficRoster.hpp"

namespace {

using game::TrafficRoster;
using Cars = std::vector<std::uint32_t>;

Cars sorted(Cars cars) {
    std::sort(cars.begin(), cars.end());
    return cars;
}

/// Five cars parked at z 0, 100, 200, 300, 400, read where they are when the roster settles.
class TrafficRosterTest : public testing::Test {
protected:
    TrafficRosterTest() {
        roster.reset(5);
        for (std::uint32_t car = 0; car < 5; ++car) roster.park(car);
        settle();
    }
    void settle() {
        roster.settle([this](std::uint32_t car) { return z[car]; });
    }
    Cars outside(float cameraZ) const {
        Cars cars;
        // A parked car is inside while cameraZ - 15 <= z <= cameraZ + 325.
        roster.parkedOutside(cameraZ, 15, 325, cars);
        return sorted(cars);
    }

    TrafficRoster roster;
    std::vector<float> z{0, 100, 200, 300, 400};
};

struct WindowCase {
    float cameraZ;
    Cars outside;
};

class TrafficRosterWindow : public TrafficRosterTest, public testing::WithParamInterface<WindowCase> {};

// Behind: the camera past z + 15; short: the camera below z - 325. Exactly at an edge is inside.
TEST_P(TrafficRosterWindow, ParkedCarsOutsideTheWindowAreThoseToPlaceAgain) {
    EXPECT_EQ(outside(GetParam().cameraZ), GetParam().outside);
}

// At camera 75 the far edge is exactly 400, so car 4 is inside; at 74 it is 399 and car 4 is
// outside.
INSTANTIATE_TEST_SUITE_P(Window, TrafficRosterWindow,
                         testing::Values(WindowCase{15, {4}}, WindowCase{15.5f, {0, 4}}, WindowCase{75, {0}},
                                         WindowCase{74, {0, 4}}, WindowCase{215.5f, {0, 1, 2}},
                                         WindowCase{-250, {1, 2, 3, 4}}, WindowCase{1000, {0, 1, 2, 3, 4}}));

TEST_F(TrafficRosterTest, ACarOnTheRoadIsNoLongerParkedAndComesBackWhereItIsParkedAgain) {
    roster.cameOnRoad(0);
    roster.cameOnRoad(3);
    roster.cameOnRoad(3);
    EXPECT_EQ(sorted(roster.onRoad()), (Cars{0, 3}));
    EXPECT_FALSE(roster.parked(0));
    EXPECT_EQ(outside(1000), (Cars{1, 2, 4}));

    // Parked, then moved in the same frame (as the turbo ram's reset does): its new place counts.
    roster.park(3);
    z[3] = 900;
    EXPECT_TRUE(roster.parked(3));
    settle();
    EXPECT_EQ(roster.onRoad(), Cars{0});
    // From 600 the window spans 585 to 925 and holds car 3 at 900; from 570 it ends at 895, just
    // short of it.
    EXPECT_EQ(outside(600), (Cars{1, 2, 4}));
    EXPECT_EQ(outside(570), (Cars{1, 2, 3, 4}));
}

TEST_F(TrafficRosterTest, ParkedOnAndOffTheRoadWithinOneFrameIsListedOnce) {
    for (int i = 0; i < 10; ++i) {
        roster.cameOnRoad(2);
        roster.park(2);
    }
    roster.cameOnRoad(4);
    roster.park(4);
    roster.cameOnRoad(4);
    settle();
    EXPECT_EQ(roster.onRoad(), Cars{4});
    EXPECT_EQ(outside(1000), (Cars{0, 1, 2, 3}));
    // A forgotten car leaves the parked list at once, with no settle in between.
    roster.forget(2);
    EXPECT_FALSE(roster.parked(2));
    EXPECT_EQ(outside(1000), (Cars{0, 1, 3}));
}

}  // namespace
