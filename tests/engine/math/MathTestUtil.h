/*
 * Supplies comparisons that return an AssertionResult, so a test wraps them in EXPECT_TRUE and
 * still gets the numbers in the message. Near compares vectors component by component, while
 * SameRotation reduces two quaternions to the angle between them. The functions are inline because
 * more than one test file includes this header.
 */
#pragma once
// Tolerance checks for math tests, reporting both values on failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine::testutil {

// The tolerance is absolute and applies to each component, so large coordinates need a larger tol
// than the default. A NaN component fails, because a comparison with NaN is false.
inline ::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected,
                                       float tol = 1e-5f) {
  if (std::fabs(actual.x - expected.x) <= tol && std::fabs(actual.y - expected.y) <= tol &&
      std::fabs(actual.z - expected.z) <= tol) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z
                                       << ") vs expected (" << expected.x << ", " << expected.y
                                       << ", " << expected.z << ")";
}

inline ::testing::AssertionResult Near(Vector2 actual, Vector2 expected, float tol = 1e-5f) {
  if (std::fabs(actual.x - expected.x) <= tol && std::fabs(actual.y - expected.y) <= tol) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y
                                       << ") vs expected (" << expected.x << ", " << expected.y
                                       << ")";
}

// Same rotation (q and -q count as the same), within tolDeg degrees. Works from the chord
// between the unit quaternions, in double: |a - b| = 2 sin(angle / 4), accurate near zero.
inline ::testing::AssertionResult SameRotation(const Quaternion& a, const Quaternion& b,
                                               double tolDeg = 0.01) {
  // A sign of -1 measures the distance to -b, which is the same rotation as b; the smaller of the
  // two chords belongs to the shorter way round.
  auto chord = [&](double sign) {
    const double dx = a.x - sign * b.x, dy = a.y - sign * b.y, dz = a.z - sign * b.z,
                 dw = a.w - sign * b.w;
    return std::sqrt(dx * dx + dy * dy + dz * dz + dw * dw);
  };
  const double c = std::min(chord(1.0), chord(-1.0));
  // Solves the chord formula for the angle and turns radians into degrees. Rotations 90 degrees
  // apart have c = 2 sin(22.5 degrees), about 0.765, which comes back as 90. The cap at 1 keeps
  // asin within its domain.
  const double angle = 4.0 * std::asin(std::min(c / 2.0, 1.0)) * 57.29577951308232;
  if (angle <= tolDeg) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "rotations differ by " << angle << " degrees: (" << a.x
                                       << ", " << a.y << ", " << a.z << ", " << a.w << ") vs ("
                                       << b.x << ", " << b.y << ", " << b.z << ", " << b.w << ")";
}

}  // namespace engine::testutil
