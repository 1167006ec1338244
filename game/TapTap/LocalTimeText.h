#pragma once
// The local date and time as text in a strftime format ("%Y/%m/%d %H:%M"), for log lines.
#include <ctime>
#include <string>

namespace TapTap {

inline std::string LocalTimeText(const char* format) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[64];
  const std::size_t n = std::strftime(text, sizeof text, format, &local);
  return std::string(text, n);
}

}  // namespace TapTap
