// Bullet's own allocations, counted with the program's heap allocations and on their own. Bullet takes
// its memory from the physics layer's pool, which goes to the heap only for a new chunk or a large
// block: those are Bullet's heap allocations. Include in exactly one source file of a program, as the counter.
#pragma once

#include <cstddef>

#include "bench/AllocationCounter.hpp"
#include "physics/internal/BlockPool.hpp"

namespace bench {

/// The heap allocations made by Bullet's pool so far.
inline std::size_t bulletAllocations() { return physics::internal::bulletHeapTakes(); }
/// Every heap allocation so far: the program's own (any thread) and Bullet's pool's.
inline std::size_t heapAllocations() { return allocationCount + bulletAllocations(); }

/// First thing in main: the pool in place before any Bullet object exists, as the physics layer
/// would put it on making its first world (the bare worlds of the benchmarks use it too).
inline void countBulletAllocations() { physics::internal::poolBulletMemory(); }

}  // namespace bench
