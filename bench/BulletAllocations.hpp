// Bullet's own allocations (through its aligned allocator), counted with the program's heap
// allocations and on their own. Include in exactly one source file of a program, as the counter.
#pragma once

#include <LinearMath/btAlignedAllocator.h>

#include <cstddef>
#include <cstdlib>

#include "bench/AllocationCounter.hpp"

namespace bench {

inline std::size_t bulletAllocationCount = 0;

inline void* countedBulletAllocation(std::size_t size) {
    ++allocationCount;
    ++bulletAllocationCount;
    return std::malloc(size);
}

/// First thing in main: before any Bullet object exists, so every block it takes is counted and freed alike.
inline void countBulletAllocations() { btAlignedAllocSetCustom(countedBulletAllocation, std::free); }

}  // namespace bench
