/*
 * Serves memory blocks from size classes and routes Bullet's allocations through one shared pool.
 * A request takes a freed block of its class first, then cuts from the newest chunk, and only then
 * asks the heap for another chunk. On return, the block's address alone tells which chunk and
 * class it belongs to, or that it came straight from the heap. Chunks are freed only with the
 * pool, so its blocks must not be used after it.
 */
#include "physics/internal/BlockPool.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include <LinearMath/btAlignedAllocator.h>

#include "engine/AddressSanitizer.hpp"

namespace physics::internal {

static_assert(BlockPool::largestPooled == BlockPool::alignment << 8, "nine sizes, doubling from the alignment");
// Whole blocks fill a chunk exactly (65536 / 4096 = 16 of the largest), so the cutting position
// meets the chunk's end and the equality test in take works.
static_assert(BlockPool::chunkBytes % BlockPool::largestPooled == 0);

BlockPool::~BlockPool() {
    for (const Chunk& chunk : chunks_) std::free(chunk.begin);
}

std::size_t BlockPool::classOf(std::size_t bytes) {
    std::size_t sizeClass = 0;
    while (blockBytes(sizeClass) < bytes) ++sizeClass;
    return sizeClass;
}

void* BlockPool::take(std::size_t bytes) {
    if (bytes > largestPooled) {
        ++heapTakes_;
        return std::malloc(bytes);
    }
    const std::size_t sizeClass = classOf(bytes);
    if (FreeBlock* reused = free_[sizeClass]) {
        free_[sizeClass] = reused->next;
        return reused;
    }
    // Both pointers start null and so equal, which makes the first request of a class fetch its
    // first chunk.
    if (uncut_[sizeClass] == uncutEnd_[sizeClass] && !addChunk(sizeClass)) return nullptr;
    std::byte* block = uncut_[sizeClass];
    uncut_[sizeClass] += blockBytes(sizeClass);
    return block;
}

void BlockPool::give(void* block) {
    if (!block) return;
    const Chunk* chunk = chunkOf(block);
    if (!chunk) {
        std::free(block);
        return;
    }
    // The list link is written into the freed block itself, so the list needs no memory of its
    // own; even the smallest block has room for a pointer.
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = free_[chunk->sizeClass];
    free_[chunk->sizeClass] = freed;
}

bool BlockPool::addChunk(std::size_t sizeClass) {
    // Aligned to its own size, so the chunk of a block is found from the block's address alone.
    auto* begin = static_cast<std::byte*>(std::aligned_alloc(chunkBytes, chunkBytes));
    if (!begin) return false;
    ++heapTakes_;
    const Chunk chunk{begin, sizeClass};
    // Kept sorted by address for the binary search in chunkOf.
    chunks_.insert(std::upper_bound(chunks_.begin(), chunks_.end(), chunk,
                                    [](const Chunk& a, const Chunk& b) { return a.begin < b.begin; }),
                   chunk);
    uncut_[sizeClass] = begin;
    uncutEnd_[sizeClass] = begin + chunkBytes;
    return true;
}

const BlockPool::Chunk* BlockPool::chunkOf(const void* block) const {
    const auto address = reinterpret_cast<std::uintptr_t>(block);
    // Rounds down to a chunk boundary: 0x2A0340 gives 0x2A0000. If no chunk begins there, the
    // block is not the pool's.
    const auto* begin = reinterpret_cast<const std::byte*>(address - address % chunkBytes);
    const auto found = std::lower_bound(chunks_.begin(), chunks_.end(), begin,
                                        [](const Chunk& chunk, const std::byte* at) { return chunk.begin < at; });
    return found != chunks_.end() && found->begin == begin ? &*found : nullptr;
}

namespace {

BlockPool& bulletPool() {
    // Never destroyed: a Bullet object that outlives the end of main may still give its memory back.
    static BlockPool* const pool = new BlockPool;
    return *pool;
}

void* takeForBullet(std::size_t bytes) { return bulletPool().take(bytes); }
void giveFromBullet(void* block) { bulletPool().give(block); }

}  // namespace

bool poolBulletMemory() {
#ifdef VELOSTRA_ADDRESS_SANITIZER
    return false;
#else
    // The static initialiser runs once, so the functions are installed by the first call only; the
    // comma expression then yields true.
    static const bool installed = (btAlignedAllocSetCustom(takeForBullet, giveFromBullet), true);
    return installed;
#endif
}

// Asked where the pool is left out, it answers without making one (which would itself allocate).
std::size_t bulletHeapTakes() { return poolBulletMemory() ? bulletPool().heapTakes() : 0; }

}  // namespace physics::internal
