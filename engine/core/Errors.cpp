/*
 * Recovers an exception's text by rethrowing it locally; a null pointer skips the rethrow and
 * reads as unknown, like a non-std type.
 */
#include "engine/core/Errors.h"

#include "engine/core/Log.h"

namespace engine {

std::string DescribeException(const std::exception_ptr& e) {
  try {
    if (e) std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    return ex.what();
  } catch (...) {
  }
  return "unknown error";
}

void LogFailure(std::string_view origin, const std::exception_ptr& e) {
  Log::Error(std::string(origin) + ": " + DescribeException(e));
}

}  // namespace engine
