/*
 * Allocates routine frames with room in front for the engine's record, and numbers routines.
 */
#include "engine/core/Routine.h"

#include "engine/core/internal/Scheduler.h"
#include "engine/core/internal/SlabHeap.h"

namespace engine {

// The block holds the routine's record (Scheduler.h), then the frame.
void* Routine::promise_type::operator new(std::size_t size) {
  return static_cast<unsigned char*>(internal::AllocateObject(internal::kRoutineRecordSpace + size)) +
         internal::kRoutineRecordSpace;
}
void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  // Steps back to the block's real start; offset and total size must mirror operator new.
  internal::FreeObject(static_cast<unsigned char*>(frame) - internal::kRoutineRecordSpace,
                       internal::kRoutineRecordSpace + size);
}

}  // namespace engine

namespace engine::detail {

std::uint64_t NextRoutineId() {
  // Starts at 1 because id 0 marks an empty RoutineHandle.
  static std::uint64_t next = 1;
  return next++;
}

}  // namespace engine::detail
