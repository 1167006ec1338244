/*
 * Shortens a number in three steps: choose a unit, round the quotient, append the unit's text.
 */
#include "Common/Utils/StringUtils.h"

#include <cfenv>
#include <cmath>
#include <cstdio>

#include "engine/core/Errors.h"

namespace {

// Rounds to `digits` decimals, ties to even: scaled, rounded to an integer, scaled back.
double RoundHalfEven(double value, int digits) {
  if (digits < 0 || digits > 15)
    throw engine::ArgumentOutOfRangeError("digits must lie between 0 and 15, was " + std::to_string(digits));
  static constexpr double kPowers[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const double power = kPowers[digits];
  const int previous = std::fegetround();
  // nearbyint follows the current rounding mode, so ties-to-even is set just for this call and the
  // caller's mode is put back afterwards.
  std::fesetround(FE_TONEAREST);
  const double rounded = std::nearbyint(value * power) / power;
  std::fesetround(previous);
  return rounded;
}

}  // namespace

std::string StringUtils::numberToString(int number, int digit) {
  const float n = static_cast<float>(number);
  std::size_t unit = 0;
  // Unit values rise with the index, so the last match is the largest: 12345 passes at 1000 and
  // 10000 and ends with unit 2.
  for (std::size_t i = 1; i < unitValue.size(); ++i)
    if (n / static_cast<float>(unitValue[i]) >= 1.0f) unit = i;
  if (unit == 0) return std::to_string(number);

  const double quotient = static_cast<double>(n / static_cast<float>(unitValue[unit]));
  // The unit stays as chosen before rounding: 9999 with digit 2 gives 10K.
  const double rounded = RoundHalfEven(quotient, digit);
  char text[32];
  std::snprintf(text, sizeof text, "%.15g", rounded);
  return text + unitList[unit];
}
