/*
 * Checks how a rigid body moves, stops, takes on colliders and finds its centre of mass when
 * driven through its component. A typical test builds boxes, sets fields or velocities on the
 * body, runs fixed steps and then reads the pose back from the object's transform. A step is 0.02
 * s, so 50 steps make one second, and the expected numbers are worked out from that. Reparenting
 * tests look at which body a collider belongs to after the steps, and the last test plays one
 * scene twice and compares the outcomes.
 */
#include <cmath>

#include "tests/physics/PhysicsScene.hpp"

namespace physics_test {
namespace {

class RigidBodies : public PhysicsScene {};

/// Which axes a constraint mask leaves free, pushed along and about every axis at once.
struct ConstraintCase {
    // Bits 2, 4 and 8 freeze movement along x, y and z, and bits 16, 32 and 64 freeze turning
    // about them. They add up: 84 = 4 + 16 + 64 leaves x, z and turning about y.
    int mask;
    bool moveX, moveY, moveZ, turnX, turnY, turnZ;
};

void PrintTo(const ConstraintCase& c, std::ostream* out) { *out << "mask " << c.mask; }

class ConstraintMask : public PhysicsScene, public testing::WithParamInterface<ConstraintCase> {};

TEST_P(ConstraintMask, FreezesExactlyItsAxes) {
    const ConstraintCase& c = GetParam();
    Object& car = box("car", {0, 0, 0}, {1, 1, 1}, Motion::Dynamic);
    RigidBody& body = bodyOf(car);
    body.useGravity = true;
    body.constraints = c.mask;
    steps(1);
    body.setVelocity({1, 1, 1});
    body.setAngularVelocity({1, 1, 1});
    // The number of steps matters for y. Gravity slows the upward speed of 1 and turns it round,
    // so a free car ends about 0.02 below its start; after nine steps it would be within 0.001 of
    // it and look frozen.
    steps(10);

    const Vec3 p = car.transform().position();
    const Vec3 spin = body.angularVelocity();
    // Comparing the outcome with the flag tests both ways: a frozen axis must stay put and a free
    // one must really move.
    EXPECT_EQ(std::abs(p.x) > 1e-3f, c.moveX);
    EXPECT_EQ(std::abs(p.y) > 1e-3f, c.moveY);
    EXPECT_EQ(std::abs(p.z) > 1e-3f, c.moveZ);
    EXPECT_EQ(std::abs(spin.x) > 1e-3f, c.turnX);
    EXPECT_EQ(std::abs(spin.y) > 1e-3f, c.turnY);
    EXPECT_EQ(std::abs(spin.z) > 1e-3f, c.turnZ);
    if (!c.turnX && !c.turnZ) {
        // Turning about y alone keeps the car level.
        EXPECT_NEAR(car.transform().up().y, 1.0f, 1e-4f);
        // Ten steps at 1 radian per second turn the car by about 0.2 radians, so forward.x should
        // be near 0.2. This shows that the free axis does turn.
        EXPECT_GT(std::abs(car.transform().forward().x), 0.05f);
    }
}

INSTANTIATE_TEST_SUITE_P(Masks, ConstraintMask,
                         testing::Values(ConstraintCase{0, true, true, true, true, true, true},
                                         ConstraintCase{2, false, true, true, true, true, true},
                                         ConstraintCase{4, true, false, true, true, true, true},
                                         ConstraintCase{8, true, true, false, true, true, true},
                                         ConstraintCase{16, true, true, true, false, true, true},
                                         ConstraintCase{32, true, true, true, true, false, true},
                                         ConstraintCase{64, true, true, true, true, true, false},
                                         ConstraintCase{84, true, false, true, false, true, false}));

TEST_F(RigidBodies, VelocityAlongAFrozenAxisIsDropped) {
    Object& car = box("car", {0, 0, 0}, {1, 1, 1}, Motion::Dynamic);
    RigidBody& body = bodyOf(car);
    body.constraints = 84;
    // The constraints are set beforehand and no step follows, so the 5 along y has to be gone as
    // soon as the velocity is read back.
    body.setVelocity({0, 5, 20});
    EXPECT_EQ(body.velocity(), (Vec3{0, 0, 20}));
}

TEST_F(RigidBodies, FallUnderGravityAndWriteTheirPoseBack) {
    Object& crate = box("crate", {0, 10, 0}, {1, 1, 1}, Motion::Dynamic);
    bodyOf(crate).useGravity = true;
    // One second in 50 steps gives a fall of 9.81 * 0.02 * 0.02 * (1 + 2 + ... + 50), about 5.00,
    // against 4.905 by the formula. The tolerance of 0.15 covers that difference.
    steps(50);
    // Bullet integrates velocity first, so it falls a little more than g t^2 / 2.
    EXPECT_NEAR(crate.transform().position().y, 10 - 0.5f * 9.81f, 0.15f);
    EXPECT_NEAR(bodyOf(crate).velocity().y, -9.81f, 1e-3f);
}

TEST_F(RigidBodies, APlacementSetByCodeTeleportsAndKeepsTheVelocity) {
    Object& car = box("car", {0, 0, 0}, {1, 1, 1}, Motion::Dynamic);
    bodyOf(car).setVelocity({0, 0, 10});
    steps(5);
    car.transform().setPosition({3, 0, 100});
    steps(1);
    EXPECT_NEAR(car.transform().position().x, 3.0f, 1e-4f);
    // The step after the move still carries the car on by 10 * 0.02 = 0.2 from its new place, so
    // the teleport must neither clear the velocity nor be read as one.
    EXPECT_NEAR(car.transform().position().z, 100.2f, 1e-3f);
    EXPECT_NEAR(bodyOf(car).velocity().z, 10.0f, 1e-4f);
}

TEST_F(RigidBodies, DragTakesItsShareOfTheVelocityEachStep) {
    Object& car = box("car", {0, 0, 0}, {1, 1, 1}, Motion::Dynamic);
    RigidBody& body = bodyOf(car);
    body.drag = 1;
    body.setVelocity({0, 0, 10});
    steps(50);
    // Each step multiplies the velocity by 1 - 0.02 = 0.98, which leaves about 3.64 after 50
    // steps. Smooth exponential decay would give 3.68, which the tolerance of 0.01 tells apart.
    EXPECT_NEAR(body.velocity().z, 10 * std::pow(1 - engine::Engine::fixedStep, 50.0f), 1e-2f);
}

TEST_F(RigidBodies, AngularVelocityIsCappedAtTheMaximum) {
    Object& car = box("car", {0, 0, 0}, {1, 1, 1}, Motion::Dynamic);
    RigidBody& body = bodyOf(car);
    body.maxAngularVelocity = 2.5f;
    body.setAngularVelocity({0, 10, 0});
    steps(1);
    EXPECT_NEAR(body.angularVelocity().length(), 2.5f, 1e-3f);
}

TEST_F(RigidBodies, MadeKinematicTheyStopDeadAndIgnoreGravity) {
    Object& car = box("car", {0, 0, 0}, {1, 1, 1}, Motion::Dynamic);
    RigidBody& body = bodyOf(car);
    body.useGravity = true;
    body.setVelocity({0, 0, 30});
    steps(5);
    const Vec3 stopped = car.transform().position();
    // Set in the middle of a flight at 30 units per second with gravity on. The position must then
    // stay exactly where it was, and the old velocity must read as zero.
    body.isKinematic = true;
    steps(10);
    EXPECT_EQ(car.transform().position(), stopped);
    EXPECT_EQ(body.velocity(), Vec3{});
}

TEST_F(RigidBodies, ACollidingChildReparentedUnderABodyJoinsIt) {
    Object& car = box("car", {0, 0, 0}, {1, 1, 1}, Motion::Dynamic);
    Object& volume = box("volume", {0, 0, 3}, {1, 1, 2}, Motion::Static, true);
    box("cone", {0, 0, 13}, {1, 1, 1}, Motion::Kinematic);
    ContactLog& carLog = logOn(car);
    steps(1);
    EXPECT_EQ(colliderOf(volume).attachedBody(), nullptr);

    // The volume keeps its world place when it is reparented, so it stays 3 ahead of the car.
    volume.setParent(&car);
    bodyOf(car).setVelocity({0, 0, 50});
    // Ten steps of 50 * 0.02 = 1 take the car to z 10 and the volume to 13. The car's own front
    // gets only to 10.5, short of the cone's face at 12.5, so the entry in the car's log can only
    // come through the volume.
    steps(10);
    EXPECT_EQ(colliderOf(volume).attachedBody(), &bodyOf(car));
    EXPECT_NEAR(volume.transform().position().z, 13.0f, 0.01f);
    const Lines lines = carLog.take();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "enter cone");
}

TEST_F(RigidBodies, AColliderGoesWithTheBodyItsHolderIsMovedUnder) {
    // Only the holder changes parent; the collider below it must still change body, each time.
    Object& car = box("car", {0, 0, 0}, {1, 1, 1}, Motion::Dynamic);
    Object& van = box("van", {0, 0, 20}, {1, 1, 1}, Motion::Dynamic);
    Object& holder = engine_.createObject("holder");
    Object& volume = box("volume", {0, 0, 3}, {1, 1, 2}, Motion::Static, true, &holder);
    steps(2);
    EXPECT_EQ(colliderOf(volume).attachedBody(), nullptr);

    // The rows run in order on the same holder: under one body, straight over to another, then out
    // to no body at all.
    const struct {
        Object* parent;
        const RigidBody* body;
    } moves[] = {{&car, &bodyOf(car)}, {&van, &bodyOf(van)}, {nullptr, nullptr}};
    for (const auto& move : moves) {
        holder.setParent(move.parent);
        steps(2);
        EXPECT_EQ(colliderOf(volume).attachedBody(), move.body) << "under " << (move.parent ? move.parent->name() : "no one");
    }
}

TEST_F(RigidBodies, TheAutomaticCentreOfMassIsTheMiddleOfTheSolidColliders) {
    Object& car = engine_.createObject("car");
    RigidBody& body = car.addComponent<RigidBody>();
    body.useGravity = false;
    auto& front = car.addComponent<BoxCollider>();
    front.center = {0, 0, 1};
    auto& back = car.addComponent<BoxCollider>();
    back.center = {0, 0, -3};
    // The trigger box must be left out of the mean: the two solid boxes, equal in size, give (1 -
    // 3) / 2 = -1.
    car.addComponent<BoxCollider>().trigger = true;
    steps(1);
    EXPECT_EQ(body.localCenterOfMass(), (Vec3{0, 0, -1}));

    body.automaticCenterOfMass = false;
    // Once the automatic centre is off, this local point is used. Added to the car's position it
    // gives (0, -0.5, 10) in the world.
    body.centerOfMass = {0, -0.5f, 0};
    car.transform().setPosition({0, 0, 10});
    steps(1);
    EXPECT_EQ(body.worldCenterOfMass(), (Vec3{0, -0.5f, 10}));
    EXPECT_EQ(car.transform().position(), (Vec3{0, 0, 10}));  // moving the centre does not move the car
}

TEST_F(RigidBodies, LayersThatDoNotCollidePassThrough) {
    Object& a = box("a", {0, 0, -2}, {1, 1, 1}, Motion::Dynamic);
    Object& b = box("b", {0, 0, 2}, {1, 1, 1}, Motion::Dynamic);
    a.setLayer(8);
    b.setLayer(10);
    world_.setLayersCollide(8, 10, false);
    bodyOf(a).setVelocity({0, 0, 10});
    // In one second a travels from z -2 to about 8, straight through b at 2. Had they met, it
    // could not be relied on to get past 5.
    steps(50);
    EXPECT_GT(a.transform().position().z, 5.0f);
    // The pair was set as (8, 10) and is asked for as (10, 8), as the order of the layers must not
    // matter.
    EXPECT_FALSE(world_.layersCollide(10, 8));
}

TEST_F(RigidBodies, TheSameRunTwiceEndsTheSameBitForBit) {
    const auto run = [] {
        // A fixture made by hand, so that each run has a world of its own. TestBody is pure
        // virtual in the GoogleTest base class and must be defined before the type can be created.
        struct Run : PhysicsScene {
            void TestBody() override {}
            Vec3 play() {
                box("road", {0, -0.5f, 0}, {20, 1, 200}, Motion::Static);
                std::vector<Object*> cars;
                for (int i = 0; i < 6; ++i) {
                    // Three lanes of two cars, dropped from different heights. In each lane the
                    // rear car starts 6 behind and 3 units per second faster, which brings
                    // landings and closing gaps into the run.
                    Object& car = box("car", {float(i % 3) * 1.5f - 1.5f, 1.0f + i, float(i) * 2}, {1, 1, 2}, Motion::Dynamic);
                    bodyOf(car).useGravity = true;
                    bodyOf(car).setVelocity({0, 0, float(10 - i)});
                    cars.push_back(&car);
                }
                steps(150);
                Vec3 sum;
                for (Object* car : cars) sum += car->transform().position();
                return sum;
            }
        } scene;
        return scene.play();
    };
    EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace physics_test
