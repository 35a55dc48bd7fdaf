#include "tests/physics/PhysicsScene.hpp"

namespace physics_test {
namespace {

using physics::Bounds;

class ColliderBounds : public PhysicsScene {
protected:
    /// A 1 x 2 x 4 box, its centre a unit ahead, on an object at (10, 0, 5) stretched twice along its
    /// x and turned a quarter about y: in the world it reaches 2 along x, 1 along y and z.
    Bounds turnedBox() {
        Object& object = engine_.createObject("sensor");
        object.transform().setPosition({10, 0, 5});
        object.transform().setLocalScale({2, 1, 1});
        object.transform().setEulerAngles({0, 90, 0});
        auto& collider = object.addComponent<BoxCollider>();
        collider.size = {1, 2, 4};
        collider.center = {0, 0, 1};
        return collider.worldBounds();
    }
};

void expectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(ColliderBounds, ATurnedStretchedBoxIsBoundedByItsReachAlongEachWorldAxis) {
    const Bounds bounds = turnedBox();
    expectNear(bounds.center, {11, 0, 5});
    expectNear(bounds.extents, {2, 1, 1});
}

TEST_F(ColliderBounds, ClosestPointContainsAndIntersectsUseTheWholeBox) {
    const Bounds bounds = turnedBox();
    EXPECT_TRUE(bounds.contains({12.9f, 0.9f, 5.9f}));
    EXPECT_FALSE(bounds.contains({13.1f, 0, 5}));
    expectNear(bounds.closestPoint({20, 5, 0}), {13, 1, 4});
    expectNear(bounds.closestPoint({11.5f, 0, 5}), {11.5f, 0, 5});
    EXPECT_TRUE(bounds.intersects({{14, 0, 5}, {1, 1, 1}}));
    EXPECT_FALSE(bounds.intersects({{14.1f, 0, 5}, {1, 1, 1}}));
}

}  // namespace
}  // namespace physics_test
