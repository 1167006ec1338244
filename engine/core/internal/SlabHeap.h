#pragma once
// SlabHeap: the memory of game objects, components, routine frames and the scheduler's records.
// Internal to engine/core. Main thread only.
//
// Blocks are kept by size class (multiples of 16 bytes, from kMinSize to kMaxSize) in slabs of
// 64 KiB, and each allocation takes the lowest free slot of the lowest slab that has one. So
// objects made one after another sit side by side in creation order, a walk over them in
// creation order (a frame pass, a teardown) reads memory in order, and after a teardown the next
// scene is laid out in creation order again. A block costs no header and no search of free lists
// (freeing hundreds of thousands of scattered heap blocks made a teardown cost more per object
// the more objects there were). Empty slabs are kept for the next objects: the heap holds as much
// as the most objects held at once (giving slabs back as a scene went cost more than the rest of
// its teardown, and the next scene took them again). Sizes outside the classes go to the global
// heap.
#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

namespace engine::internal {

class SlabHeap {
 public:
  static constexpr std::size_t kSlabSize = std::size_t{1} << 16;
  static constexpr std::size_t kMinSize = 32;
  static constexpr std::size_t kMaxSize = 1024;

  SlabHeap() = default;
  ~SlabHeap();
  SlabHeap(const SlabHeap&) = delete;
  SlabHeap& operator=(const SlabHeap&) = delete;

  // A block of at least size bytes, aligned to 16; never null (throws std::bad_alloc).
  void* Allocate(std::size_t size);
  // Frees a block that Allocate returned for the same size.
  void Free(void* block, std::size_t size) noexcept;

  // Slabs held (in use or empty), for tests.
  std::size_t SlabCount() const { return _slabCount; }

  // The heap of the engine's objects (never destroyed: objects held by statics may go after it
  // at exit).
  static SlabHeap& Objects();

 private:
  struct Slab;
  struct SizeClass {
    std::vector<Slab*> slabs;            // in the order they were made
    std::vector<std::uint64_t> hasFree;  // a bit per slab with a free slot
    std::size_t firstWord = 0;           // no word of hasFree below it has a bit set
  };
  static constexpr std::size_t kClassCount = kMaxSize / 16 + 1;
  static bool Pooled(std::size_t size) { return size >= kMinSize && size <= kMaxSize; }
  static std::size_t ClassOf(std::size_t size) { return (size + 15) / 16; }

  static constexpr std::size_t kRegionSize = std::size_t{1} << 21;
  void* TakeSlabMemory();
  Slab* MakeSlab(std::size_t classIndex, std::size_t index);

  SizeClass _classes[kClassCount];
  std::size_t _slabCount = 0;
  std::vector<void*> _regions;
  unsigned char* _region = nullptr;
  std::size_t _regionUsed = kRegionSize;
};

// Blocks of the object heap, for the class-scope allocation functions of the types that live
// there and for the engine's records. Sanitizer builds give each block its own global allocation,
// so that a use after free is still caught.
void* AllocateObject(std::size_t size);
void FreeObject(void* block, std::size_t size) noexcept;

template <class T>
T* MakeRecord() {
  return ::new (AllocateObject(sizeof(T))) T();
}
template <class T>
void FreeRecord(T* record) noexcept {
  record->~T();
  FreeObject(record, sizeof(T));
}

}  // namespace engine::internal
