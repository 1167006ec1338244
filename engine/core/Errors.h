#pragma once
// The engine's error kinds. Exceptions carry the game's errors; the engine catches them at every
// callback boundary (see CatchAndLog) and logs them with their origin.
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

// Use of an unset or destroyed engine object through a Ref.
class MissingReferenceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An operation that a class declares but does not implement.
class NotImplementedError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// An argument outside its allowed range.
class ArgumentOutOfRangeError : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

// A file, database or connection that cannot be read or written (also a file whose bytes are not
// what it should hold, such as a picture that cannot be decoded).
class IOError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Text that is not valid JSON for the record being read.
class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A service outside the program (the game platform, the text censor, the display, the graphics
// driver) that refused a request or answered with something that cannot be used.
class ServiceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The text an exception_ptr carries ("unknown error" for non-std exceptions).
std::string DescribeException(const std::exception_ptr& e);

// Logs the error line "<origin>: <what the exception says>".
void LogFailure(std::string_view origin, const std::exception_ptr& e);

// The one error boundary of the engine: every callback run on the game's behalf (lifecycle
// callbacks, button clicks, toggles, drags, channel raises, routine steps, timed calls, posted
// calls) goes through here. Runs fn; an exception it throws is logged as an error naming its
// origin, and swallowed, so the frame goes on. origin is text or a callable that returns the
// text; a callable is only called when fn threw, so no text is built on the good path.
// Returns false when fn threw.
template <class Origin, class F>
bool CatchAndLog(const Origin& origin, F&& fn) {
  try {
    std::forward<F>(fn)();
    return true;
  } catch (...) {
    if constexpr (std::is_invocable_v<const Origin&>) LogFailure(origin(), std::current_exception());
    else LogFailure(origin, std::current_exception());
    return false;
  }
}

}  // namespace engine
