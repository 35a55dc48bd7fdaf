/*
 * Converts vectors and quaternions between the engine's and Bullet's types, component by
 * component; quaternions are passed as x, y, z, w in both directions.
 */
#pragma once

#include <btBulletDynamicsCommon.h>

#include "engine/Quat.hpp"
#include "engine/Vec3.hpp"

namespace physics::internal {

inline btVector3 toBullet(engine::Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBullet(engine::Quat q) { return {q.x, q.y, q.z, q.w}; }
inline engine::Vec3 fromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline engine::Quat fromBullet(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

}  // namespace physics::internal
