#pragma once
// StringUtils: text helpers. numberToString abbreviates large counts with "K" (thousand),
// "W" (ten thousand) or "亿" (hundred million) and at most `digit` decimals, e.g.
// 1000 -> "1K", 12345 -> "1.23W", 2147483647 -> "21.47亿" (digit 2).
#include <array>
#include <cstdint>
#include <string>

class StringUtils {
 public:
  // Units and the value of one unit, index by index; index 0 is "no unit".
  static inline const std::array<std::string, 4> unitList{"", "K", "W", "亿"};
  static inline const std::array<std::int64_t, 4> unitValue{1, 1000, 10000, 100000000};

  // The unit is the largest one whose single-precision quotient is at least 1 (numbers below
  // 1000, zero and negative numbers take none and are written plainly). The quotient is rounded
  // to `digit` decimals with ties to even and written in the shortest form (no trailing zeros,
  // no point when whole). Throws engine::ArgumentOutOfRangeError when a unit is taken and digit
  // is outside 0..15.
  static std::string numberToString(int number, int digit);
};
