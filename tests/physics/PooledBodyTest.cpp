#include <algorithm>

#include "physics/internal/BulletScene.hpp"
#include "tests/physics/PhysicsScene.hpp"

namespace physics_test {
namespace {

using physics::TriggerQuery;

/// Objects reused the way the game's pools reuse them: deactivated, placed elsewhere, activated.
class PooledBodies : public PhysicsScene {
protected:
    /// A falling crate with a child trigger around it.
    Object& crate(const std::string& name, Vec3 position) {
        Object& crate = box(name, position, {1, 1, 1}, Motion::Dynamic);
        bodyOf(crate).useGravity = true;
        box(name + " sensor", position, {3, 3, 3}, Motion::Static, true, &crate);
        return crate;
    }

    std::string hitAlongZ(Vec3 from, float length = 100) {
        const auto hit = world_.raycast(from, {0, 0, 1}, length, ~0u, TriggerQuery::Ignore);
        return hit ? hit->collider->object().name() : "none";
    }
};

TEST_F(PooledBodies, ComeBackMovingExactlyAsAFreshOneWould) {
    Object& reused = crate("reused", {10, 10, 0});
    bodyOf(reused).setVelocity({0, 0, 5});
    steps(20);
    reused.setActive(false);
    steps(3);

    reused.transform().setPosition({10, 10, 0});
    reused.setActive(true);
    Object& fresh = crate("fresh", {0, 10, 0});
    for (Object* o : {&reused, &fresh}) bodyOf(*o).setVelocity({0, 0, 5});
    steps(30);

    const Vec3 a = reused.transform().position(), b = fresh.transform().position();
    EXPECT_EQ(a.x, 10.0f);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.z, b.z);
    EXPECT_EQ(bodyOf(reused).velocity(), bodyOf(fresh).velocity());
}

TEST_F(PooledBodies, MeetNothingWhileParkedAndTheirContactsStartAfreshWhenBack) {
    Object& reused = crate("reused", {0, 0, 10});
    bodyOf(reused).useGravity = false;
    Object& zone = box("zone", {0, 0, 30}, {2, 2, 2}, Motion::Static, true);
    ContactLog& zoneLog = logOn(zone);
    steps(1);
    ASSERT_EQ(hitAlongZ({0, 0, 0}), "reused");

    reused.setActive(false);
    EXPECT_EQ(hitAlongZ({0, 0, 0}), "none");
    reused.transform().setPosition({0, 0, 30});
    steps(2);
    EXPECT_EQ(zoneLog.take(), Lines{});
    EXPECT_EQ(hitAlongZ({0, 0, 0}), "none");

    reused.setActive(true);
    // Seen at once where it now is, before any step.
    EXPECT_EQ(hitAlongZ({0, 0, 0}), "reused");
    steps(1);
    // Both the crate and the sensor it carries come back inside the zone, as a fresh crate put there would.
    EXPECT_EQ(zoneLog.take(), (Lines{"enter reused", "stay reused", "enter reused sensor", "stay reused sensor"}));
    reused.setActive(false);
    steps(1);
    EXPECT_EQ(zoneLog.take(), (Lines{"exit reused", "exit reused sensor"}));
}

TEST_F(PooledBodies, AColliderDisabledAloneLeavesTheBodyShapeAndJoinsAgainWhenEnabled) {
    Object& truck = engine_.createObject("truck");
    truck.addComponent<RigidBody>().useGravity = false;
    box("cab", {0, 0, 10}, {2, 2, 2}, Motion::Static, false, &truck);
    Object& load = box("load", {5, 0, 10}, {2, 2, 2}, Motion::Static, false, &truck);
    steps(1);
    ASSERT_EQ(hitAlongZ({5, 0, 0}), "load");

    colliderOf(load).setEnabled(false);
    steps(1);
    EXPECT_EQ(hitAlongZ({5, 0, 0}), "none");
    EXPECT_EQ(hitAlongZ({0, 0, 0}), "cab");

    // Parked with the whole truck, then back with the load still off: the truck comes back without it.
    truck.setActive(false);
    steps(1);
    truck.setActive(true);
    EXPECT_EQ(hitAlongZ({5, 0, 0}), "none");
    colliderOf(load).setEnabled(true);
    steps(1);
    EXPECT_EQ(hitAlongZ({5, 0, 0}), "load");
    EXPECT_EQ(colliderOf(load).attachedBody(), &bodyOf(truck));
}

TEST_F(PooledBodies, ALayerChangedWhileParkedCountsWhenBack) {
    Object& reused = crate("reused", {0, 0, 10});
    bodyOf(reused).useGravity = false;
    steps(1);
    reused.setActive(false);
    reused.setLayer(6);
    reused.setActive(true);
    const auto onSix = world_.raycast({0, 0, 0}, {0, 0, 1}, 100, 1u << 6, TriggerQuery::Ignore);
    const auto onZero = world_.raycast({0, 0, 0}, {0, 0, 1}, 100, 1u << 0, TriggerQuery::Ignore);
    EXPECT_TRUE(onSix);
    EXPECT_FALSE(onZero);
}

/// A pooled bullet fast enough to need the sweep, fired through a car twice.
TEST_F(PooledBodies, AFastBulletSweepsEachFlightButNotItsTripBackToTheGun) {
    const float perStep = 330.0f * engine::Engine::fixedStep;
    Object& car = box("car", {0, 0.75f, 0}, {2, 1.5f, 4}, Motion::Dynamic);
    bodyOf(car).constraints = 126;
    ContactLog& carLog = logOn(car);
    Object& bullet = box("bullet", {0, 0.75f, -20}, {0.1f, 0.1f, 0.5f}, Motion::Kinematic, true);
    const auto fly = [&] {
        for (int i = 0; i < 12; ++i) {
            steps(1);
            bullet.transform().translate({0, 0, perStep});
        }
    };
    const auto enters = [&] {
        const Lines lines = carLog.take();
        return std::count(lines.begin(), lines.end(), "enter bullet");
    };

    fly();
    EXPECT_EQ(enters(), 1);
    bullet.setActive(false);
    steps(1);
    bullet.transform().setPosition({0, 0.75f, -21.1f});
    bullet.setActive(true);
    steps(1);
    EXPECT_EQ(enters(), 0);
    fly();
    EXPECT_EQ(enters(), 1);
}

// A fast box that turns on its way (a tumbling missile) is swept too: it meets the car it flies
// through, and not the one it passes a little to the side.
TEST_F(PooledBodies, AFastBoxTurningOnItsWaySweepsOnlyWhatItPasses) {
    const float perStep = 330.0f * engine::Engine::fixedStep;
    Object& hit = box("hit", {0, 0.75f, 0}, {2, 1.5f, 4}, Motion::Dynamic);
    Object& passed = box("passed", {2.3f, 0.75f, 0}, {2, 1.5f, 4}, Motion::Dynamic);
    for (Object* car : {&hit, &passed}) bodyOf(*car).constraints = 126;
    ContactLog& hitLog = logOn(hit);
    ContactLog& passedLog = logOn(passed);
    Object& missile = box("missile", {0, 0.75f, -20}, {0.1f, 0.1f, 1.5f}, Motion::Kinematic, true);
    steps(1);
    for (int i = 0; i < 12; ++i) {
        missile.transform().translate({0, 0, perStep});
        missile.transform().setRotation(engine::Quat::angleAxis(25.0f * static_cast<float>(i + 1), {0, 1, 0}));
        steps(1);
    }
    const Lines hits = hitLog.take(), passes = passedLog.take();
    EXPECT_EQ(std::count(hits.begin(), hits.end(), "enter missile"), 1);
    EXPECT_EQ(std::count(passes.begin(), passes.end(), "enter missile"), 0);
}

// A car's look-ahead box, carried by its body, is put down far ahead when the car is recycled: it
// meets what is there, not what lay between. A long box sliding along its length skips nothing, so
// it needs no sweep either; moved across, it still sweeps.
TEST_F(PooledBodies, CarriedAndLengthwiseTriggersDoNotSweep) {
    Object& between = box("between", {0, 0.75f, 50}, {2, 1.5f, 4}, Motion::Dynamic);
    bodyOf(between).constraints = 126;
    ContactLog& betweenLog = logOn(between);
    Object& car = box("car", {0, 0.75f, 0}, {2, 1.5f, 4}, Motion::Dynamic);
    bodyOf(car).constraints = 126;
    box("look ahead", {0, 0.75f, 8}, {3, 1.5f, 16}, Motion::Static, true, &car);
    steps(2);
    betweenLog.take();
    car.transform().setPosition({0, 0.75f, 200});
    steps(2);
    EXPECT_TRUE(betweenLog.take().empty()) << "a recycled car's look-ahead passed nothing on its way";

    Object& lane = box("lane marker", {4, 0.75f, -30}, {1, 1, 20}, Motion::Kinematic, true);
    steps(1);
    betweenLog.take();
    for (int i = 0; i < 10; ++i) {
        lane.transform().translate({0, 0, 8});  // less than its half length a step: no skipping over
        steps(1);
    }
    EXPECT_TRUE(betweenLog.take().empty()) << "it never came near";
    lane.transform().setPosition({-4, 0.75f, 50});
    steps(1);
    lane.transform().setPosition({4, 0.75f, 50});  // across the car in one step, thinner than the jump
    steps(1);
    const Lines lines = betweenLog.take();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "enter lane marker"), 1) << "swept across";
}

// A pick-up moved on from behind the car to far ahead of it was put there, not flown: it meets
// nothing it passed over (it used to be collected by the car 150 m away).
TEST_F(PooledBodies, ATriggerPutFurtherThanAnythingFliesInAStepDoesNotSweep) {
    Object& car = box("car", {0, 0.75f, 0}, {2, 1.5f, 4}, Motion::Dynamic);
    bodyOf(car).constraints = 126;
    ContactLog& carLog = logOn(car);
    Object& pickup = box("pickup", {0, 0.75f, -40}, {1, 1, 1}, Motion::Static, true);
    steps(2);
    carLog.take();
    pickup.transform().setPosition({0, 0.75f, 150});
    steps(2);
    EXPECT_TRUE(carLog.take().empty()) << "collected on its way ahead";

    // Flown as fast as anything flies, it still meets the car in its path.
    pickup.transform().setPosition({0, 0.75f, -20});
    steps(1);
    const float fastestStep = 0.9f * physics::internal::BulletScene::fastestFlight * engine::Engine::fixedStep;
    for (int i = 0; i < 3; ++i) {
        pickup.transform().translate({0, 0, fastestStep});
        steps(1);
    }
    const Lines lines = carLog.take();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "enter pickup"), 1);
}

}  // namespace
}  // namespace physics_test
