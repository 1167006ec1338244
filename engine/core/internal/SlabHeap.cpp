#include "engine/core/internal/SlabHeap.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <new>

#include <sys/mman.h>

namespace engine::internal {

namespace {

constexpr std::size_t kWordBits = 64;

std::size_t FirstSetFrom(const std::vector<std::uint64_t>& words, std::size_t& first) {
  for (std::size_t w = first; w < words.size(); ++w)
    if (words[w]) {
      first = w;
      return w * kWordBits + static_cast<std::size_t>(std::countr_zero(words[w]));
    }
  first = words.size();
  return words.size() * kWordBits;
}

void SetBit(std::vector<std::uint64_t>& words, std::size_t i) {
  if (i / kWordBits >= words.size()) words.resize(i / kWordBits + 1, 0);
  words[i / kWordBits] |= std::uint64_t{1} << (i % kWordBits);
}

void ClearBit(std::vector<std::uint64_t>& words, std::size_t i) { words[i / kWordBits] &= ~(std::uint64_t{1} << (i % kWordBits)); }

}  // namespace

// A slab starts with this header, aligned to the slab's size so that a block finds its slab by
// masking its address; the slots follow on a cache line boundary.
struct SlabHeap::Slab {
  static constexpr std::size_t kWords = kSlabSize / kMinSize / kWordBits;
  static constexpr std::size_t kHeader = (24 + kWords * 8 + 63) / 64 * 64;

  std::uint32_t classIndex;
  std::uint32_t index;  // in its class's list
  std::uint32_t slotSize;
  std::uint32_t capacity;
  std::uint32_t freeCount;
  std::uint32_t firstWord;  // no word of freeBits below it has a bit set
  std::uint64_t freeBits[kWords];

  static_assert(kWords * kWordBits * kMinSize >= kSlabSize, "a bit for every slot");

  unsigned char* Slots() { return reinterpret_cast<unsigned char*>(this) + kHeader; }
  static Slab* Of(void* block) {
    return reinterpret_cast<Slab*>(reinterpret_cast<std::uintptr_t>(block) & ~(std::uintptr_t{kSlabSize} - 1));
  }
};

SlabHeap::~SlabHeap() {
  static_assert(sizeof(Slab) <= Slab::kHeader, "the slots begin after the header");
  for (void* r : _regions) munmap(r, kRegionSize);
}

// Slabs are cut from regions of 2 MiB, aligned to their size and marked for huge pages where the
// system offers them: a walk over many objects then crosses a page (and misses the address
// translation cache) once per region instead of once per 4 KiB.
void* SlabHeap::TakeSlabMemory() {
  if (_regionUsed == kRegionSize) {
    // Twice the size, so that an aligned region lies inside; the rest goes back.
    void* raw = mmap(nullptr, 2 * kRegionSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) throw std::bad_alloc();
    const auto begin = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (begin + kRegionSize - 1) & ~(std::uintptr_t{kRegionSize} - 1);
    if (aligned > begin) munmap(raw, aligned - begin);
    if (aligned + kRegionSize < begin + 2 * kRegionSize) munmap(reinterpret_cast<void*>(aligned + kRegionSize), begin + kRegionSize - aligned);
    _region = reinterpret_cast<unsigned char*>(aligned);
    madvise(_region, kRegionSize, MADV_HUGEPAGE);
    _regions.push_back(_region);
    _regionUsed = 0;
  }
  void* slab = _region + _regionUsed;
  _regionUsed += kSlabSize;
  return slab;
}

SlabHeap::Slab* SlabHeap::MakeSlab(std::size_t classIndex, std::size_t index) {
  auto* s = static_cast<Slab*>(TakeSlabMemory());
  s->classIndex = static_cast<std::uint32_t>(classIndex);
  s->index = static_cast<std::uint32_t>(index);
  s->slotSize = static_cast<std::uint32_t>(classIndex * 16);
  s->capacity = static_cast<std::uint32_t>((kSlabSize - Slab::kHeader) / s->slotSize);
  s->freeCount = s->capacity;
  s->firstWord = 0;
  for (std::size_t w = 0; w < Slab::kWords; ++w) {
    const std::size_t from = w * kWordBits;
    const std::size_t n = from >= s->capacity ? 0 : std::min<std::size_t>(kWordBits, s->capacity - from);
    s->freeBits[w] = n == kWordBits ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1;
  }
  ++_slabCount;
  return s;
}

void* SlabHeap::Allocate(std::size_t size) {
  if (!Pooled(size)) return ::operator new(size);
  const std::size_t classIndex = ClassOf(size);
  SizeClass& c = _classes[classIndex];
  std::size_t index = FirstSetFrom(c.hasFree, c.firstWord);
  if (index >= c.slabs.size()) {
    index = c.slabs.size();
    c.slabs.push_back(MakeSlab(classIndex, index));
    SetBit(c.hasFree, index);
    c.firstWord = index / kWordBits;
  }
  Slab* s = c.slabs[index];
  std::size_t w = s->firstWord;
  while (!s->freeBits[w]) ++w;
  s->firstWord = static_cast<std::uint32_t>(w);
  const auto bit = static_cast<std::size_t>(std::countr_zero(s->freeBits[w]));
  s->freeBits[w] &= s->freeBits[w] - 1;
  if (--s->freeCount == 0) ClearBit(c.hasFree, index);
  return s->Slots() + (w * kWordBits + bit) * s->slotSize;
}

void SlabHeap::Free(void* block, std::size_t size) noexcept {
  if (!block) return;
  if (!Pooled(size)) {
    ::operator delete(block);
    return;
  }
  Slab* s = Slab::Of(block);
  SizeClass& c = _classes[s->classIndex];
  const std::size_t slot = static_cast<std::size_t>(static_cast<unsigned char*>(block) - s->Slots()) / s->slotSize;
  const std::size_t w = slot / kWordBits;
  s->freeBits[w] |= std::uint64_t{1} << (slot % kWordBits);
  if (w < s->firstWord) s->firstWord = static_cast<std::uint32_t>(w);
  if (s->freeCount++ == 0) {
    SetBit(c.hasFree, s->index);
    if (s->index / kWordBits < c.firstWord) c.firstWord = s->index / kWordBits;
  }
}

SlabHeap& SlabHeap::Objects() {
  static SlabHeap* heap = new SlabHeap();
  return *heap;
}

void* AllocateObject(std::size_t size) {
#if defined(__SANITIZE_ADDRESS__)
  return ::operator new(size);
#else
  return SlabHeap::Objects().Allocate(size);
#endif
}

void FreeObject(void* block, std::size_t size) noexcept {
#if defined(__SANITIZE_ADDRESS__)
  ::operator delete(block, size);
#else
  SlabHeap::Objects().Free(block, size);
#endif
}

}  // namespace engine::internal
