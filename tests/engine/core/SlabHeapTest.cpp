// The object heap: blocks of a size in address order, the lowest free slot reused first, no
// overlaps across sizes and slabs, and sizes outside the classes on the global heap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/internal/SlabHeap.h"

namespace {

using engine::internal::SlabHeap;

std::uintptr_t Address(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

// Enough blocks of `size` to fill a few slabs.
std::size_t SeveralSlabsOf(std::size_t size) { return 3 * SlabHeap::kSlabSize / size + 7; }

TEST(SlabHeap, BlocksOfASizeComeInAddressOrderAndTheLowestFreeIsReusedFirst) {
  for (const std::size_t size : {std::size_t{32}, std::size_t{160}, std::size_t{224}, SlabHeap::kMaxSize}) {
    SCOPED_TRACE(size);
    SlabHeap heap;
    std::vector<void*> blocks;
    for (std::size_t i = 0; i < SeveralSlabsOf(size); ++i) blocks.push_back(heap.Allocate(size));
    const std::size_t slabs = heap.SlabCount();
    EXPECT_GE(slabs, 3u);
    // One after another in memory, across slabs too (they are cut in order from one region).
    for (std::size_t i = 1; i < blocks.size(); ++i)
      ASSERT_GE(Address(blocks[i]), Address(blocks[i - 1]) + size) << "block " << i;

    // Freed out of order, taken back lowest first.
    const std::size_t picks[] = {blocks.size() - 1, 5, blocks.size() / 2, 2};
    for (const std::size_t i : picks) heap.Free(blocks[i], size);
    std::vector<void*> again;
    for (std::size_t k = 0; k < std::size(picks); ++k) again.push_back(heap.Allocate(size));
    EXPECT_EQ(again, (std::vector<void*>{blocks[2], blocks[5], blocks[blocks.size() / 2], blocks.back()}));

    // Everything freed, then the same number again: the same blocks in the same order, and no
    // slab more (empty slabs are kept).
    for (void* b : blocks) heap.Free(b, size);
    std::vector<void*> refilled;
    for (std::size_t i = 0; i < blocks.size(); ++i) refilled.push_back(heap.Allocate(size));
    EXPECT_EQ(refilled, blocks);
    EXPECT_EQ(heap.SlabCount(), slabs);
    for (void* b : refilled) heap.Free(b, size);
  }
}

TEST(SlabHeap, BlocksOfEverySizeAreAlignedAndKeepTheirBytes) {
  // Sizes in and outside the classes, interleaved, each block filled with its own byte.
  const std::size_t sizes[] = {1, 16, 31, 32, 48, 144, 152, 160, 224, 256, 1000, 1024, 1025, 5000};
  SlabHeap heap;
  struct Block {
    unsigned char* p;
    std::size_t size;
    unsigned char fill;
  };
  std::vector<Block> blocks;
  for (int round = 0; round < 600; ++round)
    for (const std::size_t size : sizes) {
      auto* p = static_cast<unsigned char*>(heap.Allocate(size));
      ASSERT_EQ(Address(p) % 16, 0u) << size;
      const auto fill = static_cast<unsigned char>(blocks.size() * 37 + 1);
      std::memset(p, fill, size);
      blocks.push_back({p, size, fill});
    }
  // Every third block freed and allocated again, so slots are reused among live neighbours.
  for (std::size_t i = 0; i < blocks.size(); i += 3) heap.Free(blocks[i].p, blocks[i].size);
  for (std::size_t i = 0; i < blocks.size(); i += 3) {
    blocks[i].p = static_cast<unsigned char*>(heap.Allocate(blocks[i].size));
    std::memset(blocks[i].p, blocks[i].fill, blocks[i].size);
  }
  for (const Block& b : blocks)
    ASSERT_TRUE(std::all_of(b.p, b.p + b.size, [&](unsigned char c) { return c == b.fill; }))
        << "a block of " << b.size << " bytes was overwritten";
  for (const Block& b : blocks) heap.Free(b.p, b.size);
}

}  // namespace
