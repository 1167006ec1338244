#pragma once
// The engine's error kinds. Exceptions carry the game's errors; the engine catches them at every
// callback boundary (see CatchAndLog) and logs them with their origin.
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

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

// A file that cannot be read or written.
class IOError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Text that is not valid JSON for the record being read.
class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Runs fn; an exception it throws is logged as an error naming origin, and swallowed.
// Returns false when fn threw.
bool CatchAndLog(std::string_view origin, const std::function<void()>& fn);

// The text an exception_ptr carries ("unknown error" for non-std exceptions).
std::string DescribeException(const std::exception_ptr& e);

}  // namespace engine
