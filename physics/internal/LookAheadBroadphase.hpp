#pragma once

#include <btBulletCollisionCommon.h>

namespace physics::internal {

/// Bullet's dynamic tree broadphase, with each moving box's room in the tree fitted to its own
/// motion. Bullet's own leaves a moving box a room of 5 cm (or one in proportion to its size, the
/// same on every axis): at highway speed a car leaves it every step, and each time its leaf is taken
/// out of the tree, put back and tested against both trees. Here the room reaches ahead along the
/// way the box went in its last move, `lookAhead` moves' worth, and nowhere else; so a box keeping
/// its speed takes its leaf out once in lookAhead + 1 steps. A box that jumps clear of its room
/// (put somewhere new) gets a room that fits it, as in Bullet. The pairs found are those whose rooms
/// overlap: a pair that Bullet's would find, or one ahead that the narrowphase passes over.
class LookAheadBroadphase : public btDbvtBroadphase {
public:
    static constexpr btScalar lookAhead = 3;

    explicit LookAheadBroadphase(btOverlappingPairCache* pairs = nullptr) : btDbvtBroadphase(pairs) {}

    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax, btDispatcher* dispatcher) override;

private:
    void collideWithTrees(btDbvtProxy& proxy);
};

}  // namespace physics::internal
