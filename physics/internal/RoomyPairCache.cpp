#include "physics/internal/RoomyPairCache.hpp"

namespace physics::internal {

RoomyPairCache::RoomyPairCache() {
    // With no pair yet, the hash tables for a room are all empty slots: what Bullet's own growth
    // would make of them when the array reached this room.
    getOverlappingPairArray().reserve(pairRoom);
    m_hashTable.resize(pairRoom);
    m_next.resize(pairRoom);
    for (int i = 0; i < pairRoom; ++i) {
        m_hashTable[i] = BT_NULL_PAIR;
        m_next[i] = BT_NULL_PAIR;
    }
}

}  // namespace physics::internal
