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

bool CatchAndLog(std::string_view origin, const std::function<void()>& fn) {
  try {
    fn();
    return true;
  } catch (...) {
    Log::Error(std::string(origin) + ": " + DescribeException(std::current_exception()));
    return false;
  }
}

}  // namespace engine
