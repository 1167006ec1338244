/*
 * Hands out routine ids from one counter that starts at 1, because RoutineHandle reads 0 as no
 * routine.
 */
#include "engine/core/Routine.h"

namespace engine::detail {

std::uint64_t NextRoutineId() {
  static std::uint64_t next = 1;
  return next++;
}

}  // namespace engine::detail
