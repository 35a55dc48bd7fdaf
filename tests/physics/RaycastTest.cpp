/*
 * Casts rays through a small scene and checks which collider they meet first, at what distance and
 * with what details. The fixture lines up three boxes, and the tests narrow a ray by layer mask,
 * trigger choice, length or ignored body. Several tests then move, add or hide objects and cast
 * again without a step in between, so the ray query itself has to take in the change. Distances
 * run to the near face of a box, which lies half its depth before its centre.
 */
#include "tests/physics/PhysicsScene.hpp"

namespace physics_test {
namespace {

using physics::TriggerQuery;

/// Along +z from the origin: a trigger at 5 (layer 11), a car at 10 (layer 10), a wall at 20 (layer 0).
class Raycasts : public PhysicsScene {
protected:
    Raycasts() {
        box("sensor", {0, 0, 5}, {2, 2, 2}, Motion::Kinematic, true).setLayer(11);
        box("car", {0, 0, 10}, {2, 2, 2}, Motion::Dynamic).setLayer(10);
        box("wall", {0, 0, 20}, {2, 2, 2}, Motion::Static);
    }

    // An empty result becomes "none", so a miss can be compared like a name. The default length of
    // 100 reaches well past the wall, whose near face is at 19.
    std::string firstHit(std::uint32_t mask, TriggerQuery triggers = TriggerQuery::Hit, float length = 100) {
        const auto hit = world_.raycast({0, 0, 0}, {0, 0, 1}, length, mask, triggers);
        return hit ? hit->collider->object().name() : "none";
    }
};

struct RayCase {
    std::uint32_t mask;
    TriggerQuery triggers;
    float length;
    const char* expected;
};
// GoogleTest finds this by argument lookup and uses it to describe a failing case.
void PrintTo(const RayCase& ray, std::ostream* out) {
    *out << "mask " << ray.mask << (ray.triggers == TriggerQuery::Hit ? " with" : " without") << " triggers, length "
         << ray.length;
}

class RaycastMasks : public Raycasts, public testing::WithParamInterface<RayCase> {};

TEST_P(RaycastMasks, MeetTheFirstColliderTheMaskAndTriggerChoiceAllow) {
    const RayCase& c = GetParam();
    EXPECT_EQ(firstHit(c.mask, c.triggers, c.length), c.expected);
}

// The last two rows bracket the car's near face at 10 - 1 = 9: a ray of 8.5 stops short of it and
// one of 9.5 reaches it. Nothing is on layer 12, so that row must miss.
INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastMasks,
    testing::Values(RayCase{~0u, TriggerQuery::Hit, 100, "sensor"}, RayCase{~0u, TriggerQuery::Ignore, 100, "car"},
                    RayCase{1u << 10, TriggerQuery::Hit, 100, "car"}, RayCase{1u << 11, TriggerQuery::Hit, 100, "sensor"},
                    RayCase{1u << 0, TriggerQuery::Hit, 100, "wall"}, RayCase{1u << 12, TriggerQuery::Hit, 100, "none"},
                    RayCase{1u << 10, TriggerQuery::Hit, 8.5f, "none"}, RayCase{1u << 10, TriggerQuery::Hit, 9.5f, "car"}));

TEST_F(Raycasts, ReportPointDistanceNormalTriggerFlagAndBody) {
    // The direction has length 2, yet the distance must come out in world units: 5 - 1 = 4, not 2.
    const auto sensor = world_.raycast({0, 0, 0}, {0, 0, 2}, 100);
    ASSERT_TRUE(sensor);
    EXPECT_TRUE(sensor->isTrigger);
    EXPECT_NEAR(sensor->distance, 4.0f, 1e-3f);

    const auto car = world_.raycast({0, 0, 0}, {0, 0, 1}, 100, 1u << 10);
    ASSERT_TRUE(car);
    EXPECT_FALSE(car->isTrigger);
    EXPECT_NEAR(car->distance, 9.0f, 1e-3f);
    EXPECT_NEAR(car->point.z, 9.0f, 1e-3f);
    EXPECT_NEAR(car->normal.z, -1.0f, 1e-3f);
    EXPECT_EQ(car->body, car->collider->attachedBody());
    EXPECT_NE(car->body, nullptr);
}

TEST_F(Raycasts, SeeObjectsMovedSinceTheLastStep) {
    Object* wall = engine_.findByName("wall");
    // No step runs between this move and the ray, so the query has to pick up the new place by
    // itself.
    wall->transform().setPosition({0, 0, 3});
    EXPECT_EQ(firstHit(1u << 0), "wall");
}

TEST_F(Raycasts, BetweenStepsSeeWhatMovedAppearedOrLeftSinceTheLastRay) {
    steps(1);
    EXPECT_EQ(firstHit(1u << 0), "wall");
    // The same ray again with nothing changed in between must give the same answer.
    EXPECT_EQ(firstHit(1u << 0), "wall");
    engine_.findByName("wall")->transform().setPosition({0, 0, 3});
    EXPECT_EQ(firstHit(1u << 0), "wall");
    EXPECT_NEAR(world_.raycast({0, 0, 0}, {0, 0, 1}, 100, 1u << 0)->distance, 2.0f, 1e-3f);

    // The post's near face is at 1.5 - 0.5 = 1, ahead of the wall's at 2, so it hides the wall
    // until it is deactivated.
    Object& post = box("post", {0, 0, 1.5f}, {1, 1, 1}, Motion::Static);
    EXPECT_EQ(firstHit(1u << 0), "post");
    post.setActive(false);
    EXPECT_EQ(firstHit(1u << 0), "wall");

    // A body moved by code between rays, and a collider moved through its parent.
    Object& car = *engine_.findByName("car");
    car.transform().setPosition({0, 0, 4});
    EXPECT_EQ(firstHit(1u << 10), "car");
    EXPECT_NEAR(world_.raycast({0, 0, 0}, {0, 0, 1}, 100, 1u << 10)->distance, 3.0f, 1e-3f);
    Object& holder = engine_.createObject("holder");
    holder.transform().setPosition({30, 0, 0});
    // The position is in world space, so the sign sits 50 ahead of its holder. With the holder at
    // z -40 it lands at z 10, on the ray's line, though its own transform was never set again.
    box("sign", {30, 0, 50}, {1, 1, 1}, Motion::Static, false, &holder).setLayer(12);
    EXPECT_EQ(firstHit(1u << 12), "none");
    holder.transform().setPosition({0, 0, -40});
    EXPECT_EQ(firstHit(1u << 12), "sign");
}

// Between steps a moved collider's broadphase box stays where the last step left it (the step works
// it out anew); a ray meets the collider where it is now, and nowhere else.
TEST_F(Raycasts, MeetAColliderMovedAfterTheStepOnlyWhereItIsNow) {
    steps(1);
    Object& wall = *engine_.findByName("wall");
    Object& car = *engine_.findByName("car");
    wall.transform().setPosition({50, 0, 20});
    car.transform().setPosition({50, 0, 10});
    EXPECT_EQ(firstHit(1u << 0), "none");
    EXPECT_EQ(firstHit(1u << 10), "none");

    // Two moves without a ray or step between them: only the last place may count.
    wall.transform().setPosition({0, 0, 8});
    wall.transform().setPosition({0, 0, 3});
    car.transform().setPosition({0, 0, 6});
    EXPECT_NEAR(world_.raycast({0, 0, 0}, {0, 0, 1}, 100, 1u << 0)->distance, 2.0f, 1e-3f);
    EXPECT_NEAR(world_.raycast({0, 0, 0}, {0, 0, 1}, 100, 1u << 10)->distance, 5.0f, 1e-3f);
    EXPECT_NEAR(world_.raycast({0, 0, 0}, {0, 0, 1}, 100, 1u << 0 | 1u << 10)->distance, 2.0f, 1e-3f);
    EXPECT_EQ(firstHit(1u << 0, TriggerQuery::Hit, 1.5f), "none");

    steps(1);
    EXPECT_NEAR(world_.raycast({0, 0, 0}, {0, 0, 1}, 100, 1u << 0)->distance, 2.0f, 1e-3f);
    // The last step left the wall at z 3, right on the ray's line; that old place must not give a
    // hit.
    wall.transform().setPosition({50, 0, 3});
    EXPECT_EQ(firstHit(1u << 0), "none");
}

TEST_F(Raycasts, PassThroughTheIgnoredBodyAndFromInsideABox) {
    Object* car = engine_.findByName("car");
    // The ray starts at the car's centre and the mask admits the car's layer, yet a box is not
    // reported from within, so the wall is met.
    const auto fromInside = world_.raycast({0, 0, 10}, {0, 0, 1}, 100, 1u << 10 | 1u);
    ASSERT_TRUE(fromInside);
    EXPECT_EQ(fromInside->collider->object().name(), "wall");
    // Leaving out triggers drops the sensor and the ignored body drops the car, which leaves the
    // wall.
    const auto ignoring = world_.raycast({0, 0, 0}, {0, 0, 1}, 100, ~0u, TriggerQuery::Ignore, &bodyOf(*car));
    ASSERT_TRUE(ignoring);
    EXPECT_EQ(ignoring->collider->object().name(), "wall");
}

TEST_F(Raycasts, TellTheChildColliderOfABodyByItsLayer) {
    Object& truck = engine_.createObject("truck");
    truck.transform().setPosition({5, 0, 0});
    truck.addComponent<RigidBody>().useGravity = false;
    box("cab", {5, 0, -1}, {2, 2, 2}, Motion::Static, false, &truck).setLayer(3);
    box("load", {5, 0, 1}, {2, 2, 2}, Motion::Static, false, &truck).setLayer(4);
    steps(1);

    const auto any = world_.raycast({5, 0, -10}, {0, 0, 1}, 100);
    // The mask is held against the layer of the collider, not of the body. The ray passes the cab,
    // whose face is at z -2, and meets the load at z 0, which is 10 from the start, while the body
    // reported is still the truck's.
    const auto load = world_.raycast({5, 0, -10}, {0, 0, 1}, 100, 1u << 4);
    ASSERT_TRUE(any && load);
    EXPECT_EQ(any->collider->object().name(), "cab");
    EXPECT_EQ(load->collider->object().name(), "load");
    EXPECT_NEAR(load->distance, 10.0f, 1e-3f);
    EXPECT_EQ(load->body, &bodyOf(truck));
}

}  // namespace
}  // namespace physics_test
