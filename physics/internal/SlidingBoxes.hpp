#pragma once

#include <btBulletCollisionCommon.h>

namespace physics::internal {

/// Whether a box sliding without turning from `from` by `move` meets a still box on its way, start
/// and end included: the separating axes of the two boxes, each giving the stretch of the way along
/// which the two overlap on it, and the boxes meet where all the stretches share a point. Exact for
/// boxes, where a convex cast iterates towards the first contact; half extents are whole (Bullet's
/// margin included).
bool slidingBoxMeets(const btVector3& half, const btTransform& from, const btVector3& move, const btVector3& otherHalf,
                     const btTransform& other);

}  // namespace physics::internal
