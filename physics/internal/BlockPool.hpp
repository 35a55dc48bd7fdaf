#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace physics::internal {

/// Memory blocks of a few sizes kept for re-use. Bullet makes and drops small objects all through a
/// match (contact algorithms and their arrays, broadphase entries, tree leaves, shapes); here a freed
/// block goes on the free list of its size and is handed out again, so once the match has met its
/// peak it takes nothing more from the heap. Small blocks are cut from chunks taken from the heap
/// and kept to the end; larger ones come straight from the heap and go back to it, as does a block
/// it never handed out. Not thread-safe: Bullet's world is stepped from one thread.
class BlockPool {
public:
    static constexpr std::size_t alignment = 16;
    static constexpr std::size_t largestPooled = 4096;
    static constexpr std::size_t chunkBytes = 64 * 1024;

    BlockPool() = default;
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;
    ~BlockPool();

    /// A block of at least `bytes`, aligned to `alignment`; null if the heap has none.
    void* take(std::size_t bytes);
    /// Back for re-use (null is ignored).
    void give(void* block);
    /// How often it has gone to the heap: chunks and large blocks.
    std::size_t heapTakes() const { return heapTakes_; }

private:
    static constexpr std::size_t classes = 9;  // blocks of 16, 32, ... 4096 bytes
    struct FreeBlock {
        FreeBlock* next;
    };
    struct Chunk {
        std::byte* begin;
        std::size_t sizeClass;
    };

    static std::size_t classOf(std::size_t bytes);
    static std::size_t blockBytes(std::size_t sizeClass) { return alignment << sizeClass; }
    bool addChunk(std::size_t sizeClass);
    const Chunk* chunkOf(const void* block) const;

    std::array<FreeBlock*, classes> free_{};
    std::array<std::byte*, classes> uncut_{};  // the rest of each size's newest chunk
    std::array<std::byte*, classes> uncutEnd_{};
    std::vector<Chunk> chunks_;  // in address order
    std::size_t heapTakes_ = 0;
};

/// Every allocation of Bullet's served by one pool for the rest of the process. The physics layer
/// calls it before it makes its first Bullet object; later calls do nothing. Whether Bullet's memory is
/// pooled: not in builds with the address sanitizer, which then keeps watching Bullet's memory.
bool poolBulletMemory();
/// The heap takes of Bullet's pool so far.
std::size_t bulletHeapTakes();

}  // namespace physics::internal
