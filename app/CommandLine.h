#pragma once
// CommandLine: the option reader of both programs (plovinar and plovinar-server), so that they
// take their options the same way and word their errors alike.
//
// Options are "--name value" or "--name=value"; a flag takes no value. Each program walks its
// arguments with Next() and asks for the current option's value in the form it needs; every
// fault is an OptionsError whose what() names the option and the reason, for the user.
#include <charconv>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Errors.h"

namespace app {

// Exit statuses of the programs: 0 after a normal end; these for the rest.
inline constexpr int kExitCannotStart = 1;     // the program could not start or stopped on an error
inline constexpr int kExitBadCommandLine = 2;  // an option, the script or the log file is unusable
inline constexpr int kExitDataFolderInUse = 3; // another game runs on the data folder
inline constexpr int kExitNoDataFolder = 4;    // no data folder to use (none given, found or makeable)

// A command line that cannot be run; what() says why, for the user.
class OptionsError : public engine::ArgumentOutOfRangeError {
 public:
  using engine::ArgumentOutOfRangeError::ArgumentOutOfRangeError;
};

class CommandLine {
 public:
  explicit CommandLine(const std::vector<std::string>& args) : _args(args) {}

  // Moves to the next option; false after the last one.
  bool Next();
  // The current option's name ("--frames" for "--frames=3").
  const std::string& Name() const { return _name; }

  // The current option's value: the text after '=', else the next argument. Throws
  // "<name>: needs a value" when there is none.
  std::string Value();
  // For an option without a value: throws "<name>: takes no value" when it was given one.
  void Flag() const;
  // Throws "unknown option '<argument>'".
  [[noreturn]] void Unknown() const;
  // Throws "<name>: <why>".
  [[noreturn]] void Fail(const std::string& why) const;

  // The whole of text as a number of type T; throws "<name>: not a number: '<text>'" for
  // anything else, a number out of T's range included.
  template <class T>
  T Number(const std::string& text) const {
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) Fail("not a number: '" + text + "'");
    return value;
  }
  // The value as a whole number from min to max; throws "<name>: must be <range>" outside
  // (range is the caller's wording, such as "a whole number above 0").
  long long WholeNumber(long long min, long long max, const std::string& range);

 private:
  const std::vector<std::string>& _args;
  std::size_t _next = 0;
  std::size_t _current = 0;
  std::string _name;
  std::optional<std::string> _inlineValue;
};

// Reports a bad command line on stderr, "<program>: <what>" and a pointer to --help, and
// returns kExitBadCommandLine.
int ReportOptionsError(const std::string& program, const OptionsError& error);

}  // namespace app
