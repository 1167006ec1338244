/*
 * Walks an argument list it holds only by reference, so the caller's vector must outlive the
 * CommandLine. Next() takes one argument as the current option, and Value() consumes a second one
 * only when no text followed '='. Faults leave as OptionsError, which ReportOptionsError() turns
 * into a message and an exit status.
 */
#include "app/CommandLine.h"

#include <iostream>

namespace app {

bool CommandLine::Next() {
  if (_next >= _args.size()) return false;
  _current = _next++;
  _name = _args[_current];
  _inlineValue.reset();
  // Only the first '=' splits, so "--log=a=b" gives "--log" and "a=b". An argument without the
  // leading "--", such as "-h=x", stays whole.
  if (const std::size_t eq = _name.find('='); _name.rfind("--", 0) == 0 && eq != std::string::npos) {
    _inlineValue = _name.substr(eq + 1);
    _name.resize(eq);
  }
  return true;
}

std::string CommandLine::Value() {
  if (_inlineValue) return *_inlineValue;
  if (_next >= _args.size()) Fail("needs a value");
  return _args[_next++];
}

void CommandLine::Flag() const {
  if (_inlineValue) Fail("takes no value");
}

void CommandLine::Unknown() const { throw OptionsError("unknown option '" + _args[_current] + "'"); }

void CommandLine::Fail(const std::string& why) const { throw OptionsError(_name + ": " + why); }

// The range text goes into the message unchecked, so callers keep it in step with min and max.
long long CommandLine::WholeNumber(long long min, long long max, const std::string& range) {
  const long long value = Number<long long>(Value());
  if (value < min || value > max) Fail("must be " + range);
  return value;
}

int ReportOptionsError(const std::string& program, const OptionsError& error) {
  std::cerr << program << ": " << error.what() << "\nTry '" << program << " --help'.\n";
  return kExitBadCommandLine;
}

}  // namespace app
