#pragma once

#include <btBulletDynamicsCommon.h>

namespace physics::internal {

/// Bullet's sequential impulse solver, made with room for a match's contacts. Bullet's own grows its
/// per-step lists at each new peak of contacts or bodies; those lists soon outgrow the blocks Bullet's
/// pool keeps, so a frame with more contacts than ever before took them from the heap mid-match.
/// Only the room differs: the solver works the same lists in the same order.
class RoomySolver : public btSequentialImpulseConstraintSolver {
public:
    /// Contact points solved in one step. A level-10 match peaks at about 160 with the scene's
    /// traffic and 270 with a pool of 100 cars; a power of two nearly twice that, for 80 KiB.
    static constexpr int contactRoom = 512;
    /// One friction row per contact point in the solver mode we use (Bullet's default).
    static constexpr int frictionRoom = contactRoom;
    /// Moving bodies in one solver batch: a level-10 match peaks at about 40; three times that.
    static constexpr int bodyRoom = 128;

    RoomySolver();
};

}  // namespace physics::internal
