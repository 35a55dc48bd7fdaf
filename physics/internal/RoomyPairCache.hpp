#pragma once

#include <btBulletDynamicsCommon.h>

namespace physics::internal {

/// Bullet's hashed pair cache, made with room for a match's overlapping pairs. Bullet's own starts
/// with room for two and doubles at each new peak; past 128 pairs the array is a block bigger than
/// Bullet's pool keeps, so a frame with more pairs than ever before took it from the heap mid-match.
/// Only the room differs: pairs are kept and found exactly as Bullet's own cache keeps them.
class RoomyPairCache : public btHashedOverlappingPairCache {
public:
    /// A power of two (the hash mask is the room less one). Within a step a level-10 match needs
    /// room for up to 256 pairs (a pool of 100 cars); four times that, for 40 KiB.
    static constexpr int pairRoom = 1024;

    RoomyPairCache();
};

}  // namespace physics::internal
