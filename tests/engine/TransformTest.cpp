/*
 * Checks the arithmetic and bookkeeping of object placement: how local position, rotation and
 * scale combine with a parent's into a world placement, and back again. Expected values are worked
 * out by hand from quarter and half turns, and compared with a small tolerance. Two tests need
 * more than that: one wants the combined world query to be bit for bit equal to the separate ones,
 * the others that the version counters change exactly when cached results would be out of date.
 * Forward is +Z and up is +Y in an unrotated object.
 */
#include <gmock/gmock.h>

#include "tests/engine/EngineTestSupport.hpp"

namespace enginetest {
namespace {

using engine::Quat;
using engine::Vec3;

constexpr float tolerance = 1e-4f;

void expectNear(Vec3 actual, Vec3 expected, const std::string& what = {}) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// Measures the angle between the two instead of comparing components, because a quaternion and its
// negation stand for the same rotation.
void expectSameRotation(Quat actual, Quat expected, const std::string& what = {}) {
    EXPECT_LT(engine::angleBetween(actual, expected), 0.01f) << what;
}

using TransformTest = EngineTest;

TEST_F(TransformTest, AChildsWorldPlacementFollowsItsParent) {
    engine::Object& parent = makeObject("Parent");
    engine::Object& child = makeObject("Child", &parent);
    parent.transform().setLocalPosition({10, 0, 0});
    parent.transform().setLocalEulerAngles({0, 90, 0});
    parent.transform().setLocalScale({2, 2, 2});
    child.transform().setLocalPosition({0, 0, 1});

    // The local (0, 0, 1) is scaled to (0, 0, 2), turned by the quarter yaw to (2, 0, 0) and then
    // shifted by the parent's 10 to x = 12. Scaling, rotation and translation must come in this
    // order.
    expectNear(child.transform().position(), {12, 0, 0}, "turned right a quarter, twice as large");
    expectNear(child.transform().forward(), {1, 0, 0});
    expectNear(child.transform().lossyScale(), {2, 2, 2});
    expectNear(parent.transform().inverseTransformPoint(child.transform().position()), {0, 0, 1});

    // The way back: the world offset from the parent is (0, 4, 0), the yaw leaves it alone, and
    // dividing by the scale 2 gives a local height of 2.
    child.transform().setPosition({10, 4, 0});
    expectNear(child.transform().localPosition(), {0, 2, 0});
    child.transform().setRotation(Quat::identity());
    // To face straight ahead in the world, the child must undo its parent's 90 degrees; -90 is the
    // same turn as 270.
    expectSameRotation(child.transform().localRotation(), Quat::fromEuler({0, 270, 0}));
}

TEST_F(TransformTest, EulerAnglesAreDegreesYawPitchRollFrom0To360) {
    struct Case {
        Vec3 degrees;
        Vec3 forward;
        Vec3 up;
        Vec3 readBack;
    };
    // Forward and up are where those axes point after the turn. Reading back gives angles from 0
    // up to 360, so -90 returns as 270 and 450 as 90.
    const std::vector<Case> cases = {
        {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {0, 0, 0}},
        {{0, 90, 0}, {1, 0, 0}, {0, 1, 0}, {0, 90, 0}},
        {{0, -90, 0}, {-1, 0, 0}, {0, 1, 0}, {0, 270, 0}},
        {{90, 0, 0}, {0, -1, 0}, {0, 0, 1}, {90, 0, 0}},   // pitching by +90 looks down
        {{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}, {0, 0, 90}},   // rolling by +90 tips the top to the left
        {{30, 45, 10}, {}, {}, {30, 45, 10}},
        {{0, 450, 0}, {1, 0, 0}, {0, 1, 0}, {0, 90, 0}},
    };
    // One object serves all the cases, so a setter that added to the previous rotation instead of
    // replacing it would fail from the third row on.
    engine::Object& object = makeObject("Object");
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.degrees.x) + " " + std::to_string(c.degrees.y) + " " +
                                 std::to_string(c.degrees.z);
        object.transform().setEulerAngles(c.degrees);
        // A row with a zero forward vector leaves the directions unchecked and tests just the
        // read-back, as the mixed angles 30, 45, 10 do.
        if (c.forward.lengthSquared() > 0) {
            expectNear(object.transform().forward(), c.forward, what);
            expectNear(object.transform().up(), c.up, what);
        }
        expectNear(object.transform().eulerAngles(), c.readBack, what);
    }
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPlacementUnlessAskedNotTo) {
    engine::Object& base = makeObject("Base");
    base.transform().setLocalPosition({0, 5, 0});
    base.transform().setLocalEulerAngles({0, 180, 0});
    engine::Object& item = makeObject("Item");
    item.transform().setLocalPosition({1, 2, 3});
    item.transform().setLocalEulerAngles({0, 45, 0});

    item.setParent(&base);
    EXPECT_EQ(item.parent(), &base);
    expectNear(item.transform().position(), {1, 2, 3});
    expectSameRotation(item.transform().rotation(), Quat::fromEuler({0, 45, 0}));
    // The offset from base is (1, -3, 3). Undoing base's half turn about the vertical axis flips x
    // and z, which gives (-1, -3, -3).
    expectNear(item.transform().localPosition(), {-1, -3, -3});

    item.setParent(nullptr);
    expectNear(item.transform().position(), {1, 2, 3});
    // Without a parent the object is a root again and is found by its bare name.
    EXPECT_EQ(engine().findPath("Item"), &item);

    engine::Object& other = makeObject("Other");
    other.transform().setLocalPosition({1, 1, 1});
    // With false the local values stay and the world placement changes: (1, 1, 1) turned by 180
    // degrees is (-1, 1, -1), plus base's height of 5 gives (-1, 6, -1).
    other.setParent(&base, false);
    expectNear(other.transform().localPosition(), {1, 1, 1});
    expectNear(other.transform().position(), {-1, 6, -1});
}

TEST_F(TransformTest, AnObjectCannotBecomeItsOwnAncestor) {
    engine::Object& parent = makeObject("Parent");
    engine::Object& child = makeObject("Child", &parent);
    // The request would close a loop, in which a walk up the parents would not end. It is ignored,
    // and both objects keep the parents they had.
    parent.setParent(&child);
    EXPECT_EQ(parent.parent(), nullptr);
    EXPECT_EQ(child.parent(), &parent);
}

TEST_F(TransformTest, MovingUnderAnInactiveParentDeactivates) {
    engine::Object& hidden = makeObject("Hidden");
    hidden.setActive(false);
    engine::Object& item = makeObject("Item");
    addRecorder(item);
    // Drops the entries from creating the Recorder, so what remains comes from the change of
    // parent.
    journal.clear();
    item.setParent(&hidden);
    EXPECT_FALSE(item.activeInHierarchy());
    // The item's own active flag was not touched; it is switched off through its parent, and its
    // hook runs at once, without a frame.
    EXPECT_EQ(journal, std::vector<std::string>{"Item.disabled"});
}

TEST_F(TransformTest, LookAtTurnsForwardTowardsTheTarget) {
    engine::Object& camera = makeObject("Camera");
    camera.transform().setPosition({0, 10, 0});
    camera.transform().lookAt({0, 0, 10});
    // From (0, 10, 0) to (0, 0, 10) the direction is (0, -10, 10), which has the same unit vector
    // as (0, -1, 1).
    expectNear(camera.transform().forward(), Vec3{0, -1, 1}.normalized());
    // Many rotations share this forward direction; this rules out the ones that turn the camera
    // upside down.
    EXPECT_GT(camera.transform().up().y, 0.0f);
}

TEST_F(TransformTest, TheWorldVersionChangesWhenAnAncestorMoves) {
    engine::Object& parent = makeObject("Parent");
    engine::Object& child = makeObject("Child", &parent);
    const auto before = child.transform().worldVersion();
    parent.transform().setLocalPosition({1, 0, 0});
    // The child itself was not changed, so a holder of cached world values can notice a parent's
    // move by comparing this number. Just the difference counts, not its size.
    EXPECT_NE(child.transform().worldVersion(), before);
}

TEST_F(TransformTest, TheWorldPlacementInOneWalkIsExactlyWhatTheSeparateCallsGive) {
    engine::Object& root = makeObject("Root");
    engine::Object& middle = makeObject("Middle", &root);
    engine::Object& leaf = makeObject("Leaf", &middle);
    // Uneven scales, mixed angles and fractions such as 0.3 that floats cannot hold exactly make
    // rounding visible: doing the same operations in another order would be likely to change the
    // last bits.
    root.transform().setLocalPosition({1000.25f, -3, 7.5f});
    root.transform().setLocalEulerAngles({10, 33, 5});
    root.transform().setLocalScale({1.5f, 0.5f, 2});
    middle.transform().setLocalPosition({0.3f, 2, -1});
    middle.transform().setLocalEulerAngles({0, 271, 12});
    middle.transform().setLocalScale({0.7f, 1.1f, 3});
    leaf.transform().setLocalPosition({4, 0.1f, 9});
    leaf.transform().setLocalEulerAngles({45, 0, 80});

    // Physics places colliders from it and replays compare frames bit for bit: equal, not near.
    const engine::Transform& t = leaf.transform();
    const engine::Transform::World world = t.world();
    EXPECT_EQ(world.position, t.position());
    EXPECT_EQ(world.rotation, t.rotation());
    EXPECT_EQ(world.scale, t.lossyScale());
    const Vec3 point{0.5f, -2, 1};
    EXPECT_EQ(engine::Transform::transformPoint(world, point), t.transformPoint(point));
    const Vec3 expected = middle.transform().transformPoint(leaf.transform().localPosition());
    // This value is reached by another route, through the parent's transformPoint, so a tolerance
    // is allowed here.
    expectNear(world.position, expected, "the parent's placement of the leaf's local position");
}

TEST_F(TransformTest, TheHierarchyVersionChangesOnReparentingNotOnMoving) {
    engine::Object& holder = makeObject("Holder");
    engine::Object& child = makeObject("Child", &holder);
    engine::Object& other = makeObject("Other");
    // This counter follows who is whose parent, so it stays put while the world version would
    // change.
    const auto before = child.transform().hierarchyVersion();
    holder.transform().setLocalPosition({1, 0, 0});
    child.transform().setLocalRotation(Quat::fromEuler({0, 30, 0}));
    EXPECT_EQ(child.transform().hierarchyVersion(), before);
    holder.setParent(&other);
    EXPECT_NE(child.transform().hierarchyVersion(), before) << "an ancestor moved under another parent";
}

}  // namespace
}  // namespace enginetest
