// The recycled blocks of routine frames: aligned, distinct while in use, reused once freed, and
// a large block is the heap's own.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "platform/engine/FramePool.h"

TEST(FramePool, BlocksAreAlignedDistinctAndReusedAcrossSlabs) {
  for (std::size_t size : {1u, 64u, 65u, 200u, 4096u}) {
    SCOPED_TRACE(size);
    // More blocks than a first slab holds, so that the pool grows while they are in use.
    std::vector<void*> blocks;
    for (int i = 0; i < 100; ++i) {
      void* b = kp::PoolAllocate(size);
      ASSERT_NE(b, nullptr);
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b) % alignof(std::max_align_t), 0u);
      std::memset(b, i, size);  // the whole block is writable (ASan checks the bounds)
      blocks.push_back(b);
    }
    std::set<void*> distinct(blocks.begin(), blocks.end());
    EXPECT_EQ(distinct.size(), blocks.size());
    for (int i = 0; i < 100; ++i)  // no block ran into its neighbour
      EXPECT_EQ(static_cast<unsigned char*>(blocks[i])[size - 1], static_cast<unsigned char>(i));
    for (void* b : blocks) kp::PoolFree(b, size);
    // Freed blocks come back before any new one is made.
    std::set<void*> again;
    for (int i = 0; i < 100; ++i) again.insert(kp::PoolAllocate(size));
    EXPECT_EQ(again, distinct);
    for (void* b : again) kp::PoolFree(b, size);
  }
  void* large = kp::PoolAllocate(5000);
  std::memset(large, 1, 5000);
  kp::PoolFree(large, 5000);
}
