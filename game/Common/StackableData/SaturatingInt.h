#pragma once
// Counts, prices and coins are 32-bit; sums are taken in 64 bits and clamped to the 32-bit
// limits so that no change ever wraps around.
#include <cstdint>
#include <limits>

namespace Common::StackableData {

inline int SaturateToInt(std::int64_t value) {
  constexpr std::int64_t kMin = std::numeric_limits<int>::min();
  constexpr std::int64_t kMax = std::numeric_limits<int>::max();
  return static_cast<int>(value < kMin ? kMin : (value > kMax ? kMax : value));
}

inline int SaturatingAdd(int a, std::int64_t b) { return SaturateToInt(static_cast<std::int64_t>(a) + b); }

}  // namespace Common::StackableData
