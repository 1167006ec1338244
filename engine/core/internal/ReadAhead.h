#pragma once
// ReadAhead: asks the processor for the cache lines of an object that a walk will visit a few
// steps later. Internal to engine/core.
//
// The teardown walks go from one object to the next through pointers (the scene's list, a game
// object, its component list, a component, the records it owns): each step is a load that waits
// for the one before, so a walk over more objects than the caches hold waits for memory at every
// object, and costs more per object the more objects there are. Reading a few objects ahead lets
// those waits overlap the work on the current object. A hint only: it never faults and changes
// nothing the program sees.
#include <cstddef>

namespace engine::internal {

// How many items ahead a walk asks for an item's lines: far enough that they arrive before the
// walk gets there. A memory access takes as long as a few dozen items of a walk that does an
// item's work (frees it, stops its routines), and over a hundred of a light one (that gathers
// pointers, or checks a flag and calls a method that mostly does nothing). A further step of the
// chain (what the item points to) is asked for at half the distance, once the item has arrived.
constexpr std::size_t kReadAhead = 32;
constexpr std::size_t kReadAheadLight = 128;

template <std::size_t Bytes = 64>
inline void ReadAhead(const void* p) {
  for (std::size_t offset = 0; offset < Bytes; offset += 64) __builtin_prefetch(static_cast<const char*>(p) + offset);
}

}  // namespace engine::internal
