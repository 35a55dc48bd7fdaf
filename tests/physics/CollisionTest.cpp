/*
 * Runs boxes into each other and checks what the contact hooks report and how the bodies move
 * afterwards. Each test places its boxes, sets velocities or moves a kinematic body, advances
 * whole physics steps, and then reads the log.
 */
#include "tests/physics/PhysicsScene.hpp"

namespace physics_test {
namespace {

class Collisions : public PhysicsScene {};

TEST_F(Collisions, EnterReachesBothSidesOnceWithTheImpactVelocity) {
    Object& car = box("car", {0, 0, 0}, {1, 1, 1}, Motion::Dynamic);
    Object& wall = box("wall", {0, 0, 3}, {4, 4, 1}, Motion::Static);
    ContactLog& carLog = logOn(car);
    ContactLog& wallLog = logOn(wall);
    bodyOf(car).setVelocity({0, 0, 10});

    // The faces start 2 units apart and the car covers 0.2 a step, so the hit comes after about 10
    // steps; the rest show that it is not reported again.
    steps(30);
    EXPECT_EQ(carLog.take(), Lines{"hit wall"});
    EXPECT_EQ(wallLog.take(), Lines{"hit car"});
    ASSERT_EQ(carLog.impacts.size(), 1u);
    // The velocity before the push-back, of the other side relative to the receiver.
    EXPECT_NEAR(carLog.impacts[0].z, -10.0f, 1e-3f);
    EXPECT_NEAR(wallLog.impacts[0].z, 10.0f, 1e-3f);
}

TEST_F(Collisions, TwoCarsMeetingHeadOnSeeTheirClosingSpeed) {
    Object& a = box("a", {0, 0, -2}, {1, 1, 1}, Motion::Dynamic);
    Object& b = box("b", {0, 0, 2}, {1, 1, 1}, Motion::Dynamic);
    ContactLog& log = logOn(a);
    bodyOf(a).setVelocity({0, 0, 6});
    bodyOf(b).setVelocity({0, 0, -4});

    steps(40);
    ASSERT_EQ(log.take(), Lines{"hit b"});
    // The closing speed is 6 - (-4) = 10. Only the length is compared, so the sign does not matter
    // here.
    EXPECT_NEAR(log.impacts[0].length(), 10.0f, 1e-3f);
    // They push each other apart.
    EXPECT_LT(bodyOf(a).velocity().z, 6.0f);
    EXPECT_GT(bodyOf(b).velocity().z, -4.0f);
}

TEST_F(Collisions, ACarRestingOnTheRoadHitsItOnce) {
    box("road", {0, -0.5f, 0}, {20, 1, 20}, Motion::Static);
    Object& car = box("car", {0, 1, 0}, {2, 1, 4}, Motion::Dynamic);
    bodyOf(car).useGravity = true;
    ContactLog& log = logOn(car);

    steps(200);
    EXPECT_EQ(log.take(), Lines{"hit road"});
    // The road's top lies at -0.5 + 0.5 = 0, so a car 1 high rests with its centre at 0.5.
    EXPECT_NEAR(car.transform().position().y, 0.5f, 0.05f);
}

TEST_F(Collisions, AKinematicBodyShovesADynamicOne) {
    Object& rammer = box("rammer", {-3, 0, 0}, {1, 1, 1}, Motion::Kinematic);
    Object& car = box("car", {0, 0, 0}, {1, 1, 1}, Motion::Dynamic);
    for (int i = 0; i < 20; ++i) {
        // Twenty moves of 0.2 take the rammer from -3 to 1. Its velocity is worked out from these
        // moves: 0.2 in a step of 0.02 is 10.
        rammer.transform().translate({0.2f, 0, 0});
        steps(1);
    }
    EXPECT_GT(car.transform().position().x, 0.5f);
    EXPECT_NEAR(rammer.transform().position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(bodyOf(rammer).velocity().x, 10.0f, 1e-2f);
}

TEST_F(Collisions, ATriggerNeverPushesNorReportsAHit) {
    Object& car = box("car", {0, 0, 0}, {1, 1, 1}, Motion::Dynamic);
    box("gate", {0, 0, 2}, {4, 4, 1}, Motion::Static, true);
    ContactLog& log = logOn(car);
    bodyOf(car).setVelocity({0, 0, 10});

    steps(30);
    const Lines lines = log.take();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "enter gate");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "hit gate"), 0);
    // The speed is unchanged after passing through, so the trigger did not slow the car.
    EXPECT_NEAR(bodyOf(car).velocity().z, 10.0f, 1e-3f);
}

}  // namespace
}  // namespace physics_test
