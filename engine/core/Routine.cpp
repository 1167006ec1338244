#include "engine/core/Routine.h"

#include "engine/core/internal/SlabHeap.h"

namespace engine {

void* Routine::promise_type::operator new(std::size_t size) { return internal::AllocateObject(size); }
void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept { internal::FreeObject(frame, size); }

}  // namespace engine

namespace engine::detail {

std::uint64_t NextRoutineId() {
  static std::uint64_t next = 1;
  return next++;
}

}  // namespace engine::detail
