// numberToString: units chosen on the single-precision quotient, ties to even, plain negatives.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "Common/Utils/StringUtils.h"
#include "engine/core/Errors.h"

namespace {

struct Case {
  int number;
  int digit;
  const char* text;
};

TEST(StringUtils, NumberToStringAbbreviatesWithUnits) {
  const Case cases[] = {
      // The worked values, digit 2.
      {0, 2, "0"},
      {999, 2, "999"},
      {-5000, 2, "-5000"},
      {1000, 2, "1K"},
      {1125, 2, "1.12K"},  // tie, to even
      {1375, 2, "1.38K"},  // tie, to even
      {9999, 2, "10K"},    // rounds up to a whole 10 of the smaller unit
      {10000, 2, "1W"},
      {12345, 2, "1.23W"},
      {123456, 2, "12.35W"},
      {99999999, 2, "1亿"},  // 1e8 in single precision: takes the next unit
      {123456789, 2, "1.23亿"},
      {2147483647, 2, "21.47亿"},
      // Around the unit edges and other digit counts.
      {9990, 2, "9.99K"},
      {99994999, 2, "9999.5W"},
      {99995000, 2, "9999.5W"},
      {99999000, 2, "9999.9W"},
      {1500, 0, "2K"},  // tie, to even (up)
      {2500, 0, "2K"},  // tie, to even (down)
      {1234, 3, "1.234K"},
      {1234, 1, "1.2K"},
      {1001, 5, "1.001K"},
      {20000, 15, "2W"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.number) + " digit " + std::to_string(c.digit));
    EXPECT_EQ(StringUtils::numberToString(c.number, c.digit), c.text);
  }
}

TEST(StringUtils, NegativeNumbersNeverTakeAUnit) {
  for (int n : {-1, -999, -1000, -12345, -2147483647, INT_MIN}) {
    EXPECT_EQ(StringUtils::numberToString(n, 2), std::to_string(n));
  }
}

TEST(StringUtils, DigitOutsideZeroToFifteenThrowsWhenRounding) {
  for (int digit : {-1, 16, 100}) {
    SCOPED_TRACE(digit);
    EXPECT_THROW(StringUtils::numberToString(1000, digit), engine::ArgumentOutOfRangeError);
    EXPECT_THROW(StringUtils::numberToString(123456789, digit), engine::ArgumentOutOfRangeError);
    // Below 1000 nothing is rounded, so nothing fails.
    EXPECT_EQ(StringUtils::numberToString(999, digit), "999");
  }
  EXPECT_NO_THROW(StringUtils::numberToString(1000, 0));
  EXPECT_NO_THROW(StringUtils::numberToString(1000, 15));
}

}  // namespace
