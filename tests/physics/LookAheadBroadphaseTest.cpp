#include <gtest/gtest.h>

#include "physics/internal/LookAheadBroadphase.hpp"

namespace {

using physics::internal::LookAheadBroadphase;

/// A car-sized box driven along z in steps, as Bullet's step hands its box to the broadphase, and a
/// box standing on the road ahead in the next lane, and one in the same lane.
class LookAheadBroadphaseTest : public testing::Test {
protected:
    LookAheadBroadphaseTest() {
        car = add({-1, 0, -2}, {1, 1, 2});
        besideRoad = add({1.5f, 0, 40}, {3.5f, 1, 44});
        aheadInLane = add({-1, 0, 80}, {1, 1, 84});
        broadphase.calculateOverlappingPairs(&dispatcher);
    }
    // Bullet's broadphase leaves its proxies to their owner, as a world frees them.
    ~LookAheadBroadphaseTest() override {
        for (btBroadphaseProxy* proxy : {car, besideRoad, aheadInLane}) broadphase.destroyProxy(proxy, &dispatcher);
    }
    btBroadphaseProxy* add(btVector3 low, btVector3 high) {
        return broadphase.createProxy(low, high, 0, nullptr, 1, -1, &dispatcher);
    }
    /// The car `moved` further along z, then the broadphase's step.
    void drive(float moved) {
        z += moved;
        broadphase.setAabb(car, {-1, 0, z - 2}, {1, 1, z + 2}, &dispatcher);
        broadphase.calculateOverlappingPairs(&dispatcher);
    }
    bool meets(btBroadphaseProxy* other) { return broadphase.getOverlappingPairCache()->findPair(car, other) != nullptr; }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    LookAheadBroadphase broadphase;
    btBroadphaseProxy* car = nullptr;
    btBroadphaseProxy* besideRoad = nullptr;
    btBroadphaseProxy* aheadInLane = nullptr;
    float z = 0;
};

// At 100 m/s (2 m a step) Bullet's own would take the car's leaf out of its tree every step; here
// once in lookAhead + 1 steps.
TEST_F(LookAheadBroadphaseTest, ACarAtSpeedMovesItsLeafOnceInSeveralSteps) {
    drive(2);  // the first move: its room now reaches ahead by its moves
    int leafMoves = 0;
    constexpr int steps = 30;
    for (int step = 0; step < steps; ++step) {
        const btVector3 room = static_cast<btDbvtProxy*>(car)->leaf->volume.Maxs();
        drive(2);
        if (!(static_cast<btDbvtProxy*>(car)->leaf->volume.Maxs() == room)) ++leafMoves;
    }
    const int expected = steps / static_cast<int>(LookAheadBroadphase::lookAhead + 1);
    EXPECT_GE(leafMoves, expected - 1);
    EXPECT_LE(leafMoves, expected + 1);
}

// The room reaches ahead only: nothing beside the lane is met before the boxes touch, and what is
// ahead is met at the latest when the boxes touch, and never more than lookAhead moves early.
TEST_F(LookAheadBroadphaseTest, PairsBeginNoLaterThanTheBoxesTouchAndEndOnceTheyPart) {
    bool metAhead = false;
    for (int step = 0; step < 60; ++step) {
        drive(2);
        const bool touchingAhead = z + 2 >= 80 && z - 2 <= 84;
        if (touchingAhead) EXPECT_TRUE(meets(aheadInLane)) << "at z " << z;
        if (meets(aheadInLane)) metAhead = true;
        if (z + 2 < 80 - 2 * LookAheadBroadphase::lookAhead - 0.1f) EXPECT_FALSE(meets(aheadInLane)) << "at z " << z;
        EXPECT_FALSE(meets(besideRoad)) << "the lane beside is 0.5 away, at z " << z;
    }
    EXPECT_TRUE(metAhead);
    for (int step = 0; step < 40; ++step) drive(2);
    EXPECT_FALSE(meets(aheadInLane)) << "left behind at z " << z;
}

// Put somewhere new, far from its room: a room that fits it, as in Bullet.
TEST_F(LookAheadBroadphaseTest, ATeleportedBoxGetsARoomThatFits) {
    drive(2);
    drive(78);  // onto the box ahead in one jump
    EXPECT_TRUE(meets(aheadInLane));
    drive(-200);
    EXPECT_FALSE(meets(aheadInLane));
    EXPECT_FALSE(meets(besideRoad));
}

}  // namespace
