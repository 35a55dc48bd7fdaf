/*
 * Checks a pool that serves small blocks from chunks and keeps freed ones for reuse, while blocks
 * above largestPooled go to the heap and back each time. Reuse is seen by comparing addresses, and
 * heapTakes counts how often the pool went to the heap. Blocks are given back by address alone,
 * without their size.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "physics/internal/BlockPool.hpp"

namespace {

using physics::internal::BlockPool;

bool aligned(const void* block) { return reinterpret_cast<std::uintptr_t>(block) % BlockPool::alignment == 0; }

TEST(BlockPool, AFreedBlockIsHandedOutAgainForAnySizeThatFitsIt) {
    struct Case {
        std::size_t first, second;
        bool same;
    };
    const Case cases[] = {
        {24, 24, true},  {24, 17, true},    {24, 32, true},     // one size of block: 17..32 bytes
        {24, 33, false}, {24, 16, false},   {0, 1, true},        // nothing asked is the smallest block
        {4000, 4096, true}, {4096, 2049, true}, {2048, 4096, false},
    };
    for (const Case& c : cases) {
        // A fresh pool for each case leaves the freed block as the only one that could be reused.
        // After 24 bytes, a request for 17 gets it back, but 16 does not, even though it would
        // fit.
        BlockPool pool;
        void* first = pool.take(c.first);
        ASSERT_NE(first, nullptr);
        pool.give(first);
        void* second = pool.take(c.second);
        EXPECT_EQ(second == first, c.same) << c.first << " then " << c.second << " bytes";
        pool.give(second);
    }
}

TEST(BlockPool, BlocksAreAlignedApartAndCutFromFewChunks) {
    BlockPool pool;
    std::vector<std::pair<unsigned char*, std::size_t>> blocks;
    std::size_t asked = 0;
    for (std::size_t i = 0; i < 3000; ++i) {
        const std::size_t bytes = 1 + (i * 37) % BlockPool::largestPooled;
        auto* block = static_cast<unsigned char*>(pool.take(bytes));
        ASSERT_NE(block, nullptr);
        EXPECT_TRUE(aligned(block)) << bytes << " bytes";
        // The fill value runs from 0 to 250 and so fits a byte; it repeats only every 251 blocks,
        // so an overlap with a near neighbour changes what is read back below.
        std::memset(block, static_cast<int>(i % 251), bytes);
        blocks.emplace_back(block, bytes);
        asked += bytes;
    }
    // Each block still holds what was written into it: none overlaps another.
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const auto [block, bytes] = blocks[i];
        for (std::size_t b = 0; b < bytes; ++b) ASSERT_EQ(block[b], i % 251) << "block " << i;
    }
    // Blocks at most twice their size, in chunks mostly filled.
    EXPECT_LE(pool.heapTakes() * BlockPool::chunkBytes, 2 * asked + 9 * BlockPool::chunkBytes);
    for (const auto& [block, bytes] : blocks) pool.give(block);
}

TEST(BlockPool, OnceItsPeakIsMetItTakesNothingMoreFromTheHeap) {
    BlockPool pool;
    std::vector<void*> live;
    // Each round holds 200 blocks at once, of 8 to 1007 bytes, and shifts the sizes a little. The
    // second churn repeats the same demand exactly, so the blocks freed by the first must be
    // enough.
    const auto churn = [&] {
        for (int round = 0; round < 50; ++round) {
            for (std::size_t i = 0; i < 200; ++i) live.push_back(pool.take(8 + (i * 13 + round) % 1000));
            for (void* block : live) pool.give(block);
            live.clear();
        }
    };
    churn();
    const std::size_t afterPeak = pool.heapTakes();
    EXPECT_GT(afterPeak, 0u);
    churn();
    EXPECT_EQ(pool.heapTakes(), afterPeak);
}

TEST(BlockPool, LargeBlocksComeStraightFromTheHeapEveryTime) {
    BlockPool pool;
    for (int i = 0; i < 3; ++i) {
        void* block = pool.take(BlockPool::largestPooled + 1 + static_cast<std::size_t>(i));
        ASSERT_NE(block, nullptr);
        EXPECT_TRUE(aligned(block));
        // Fills the smallest of the three sizes, so the write stays inside each block.
        std::memset(block, 1, BlockPool::largestPooled + 1);
        pool.give(block);
    }
    // Each block was given back before the next was taken, yet three takes are counted: large
    // blocks are not kept.
    EXPECT_EQ(pool.heapTakes(), 3u);
}

TEST(BlockPool, ABlockItNeverHandedOutGoesBackToTheHeap) {
    BlockPool pool;
    void* pooled = pool.take(64);
    void* foreign = std::malloc(64);
    // The address is kept as a number because the pointer itself may not be used once the block is
    // freed.
    const auto foreignAt = reinterpret_cast<std::uintptr_t>(foreign);
    pool.give(foreign);  // freed, not kept: the next block of that size is cut anew
    pool.give(nullptr);
    void* next = pool.take(64);
    ASSERT_NE(next, nullptr);
    // The pooled block is still in use here, so it must not be handed out a second time.
    EXPECT_NE(next, pooled);
    EXPECT_NE(reinterpret_cast<std::uintptr_t>(next), foreignAt);
    pool.give(pooled);
    pool.give(next);
}

}  // namespace
