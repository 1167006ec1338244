#pragma once
// PLOVINAR_ASSERT(condition, message): checks an engine contract whose breach is a programming
// error (two engines at once, a task's result read before it finished, an unbalanced activation
// batch). In debug and sanitizer builds a failed check prints the message with its place and
// aborts; in release builds it compiles to nothing and the engine's documented fallback (an
// exception or a logged error) applies. Rules the compiler can check are static_asserts instead.
#if !defined(NDEBUG) || defined(PLOVINAR_ASSERTS)
#define PLOVINAR_ASSERT(condition, message) \
  ((condition) ? static_cast<void>(0) : ::engine::detail::AssertFailed(#condition, message, __FILE__, __LINE__))
#else
#define PLOVINAR_ASSERT(condition, message) static_cast<void>(0)
#endif

namespace engine::detail {

[[noreturn]] void AssertFailed(const char* condition, const char* message, const char* file, int line);

}  // namespace engine::detail
