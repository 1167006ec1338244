/*
 * Pins down the engine's quaternion conventions: angles in degrees, a left-handed basis, and Euler
 * angles applied about z, then x, then y. The first tests fix these with hand-worked turns of the
 * basis vectors; later ones take Euler results as the reference for LookRotation and
 * interpolation. Rotations are mostly compared through SameRotation or by turning a vector, since
 * one rotation has many Euler triples and two quaternions of opposite sign.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "tests/engine/math/MathTestUtil.h"

namespace engine {
namespace {

using testutil::Near;
using testutil::SameRotation;

struct EulerCase {
  Vector3 euler;
  Vector3 input;
  Vector3 expected;
};

// In the case {90, 0, 90} z first takes right to up and x then takes up to forward; with x first,
// right would stay put and z would leave it at up.
TEST(QuaternionTest, EulerRotatesBasisVectorsZThenXThenY) {
  const EulerCase cases[] = {
      // Single axes: the left-handed sense of each positive angle.
      {{0, 90, 0}, Vector3::Forward(), Vector3::Right()},
      {{0, 90, 0}, Vector3::Right(), Vector3::Back()},
      {{90, 0, 0}, Vector3::Forward(), Vector3::Down()},
      {{90, 0, 0}, Vector3::Up(), Vector3::Forward()},
      {{0, 0, 90}, Vector3::Right(), Vector3::Up()},
      {{0, 0, 90}, Vector3::Up(), Vector3::Left()},
      {{0, -90, 0}, Vector3::Forward(), Vector3::Left()},
      {{0, 180, 0}, Vector3::Forward(), Vector3::Back()},
      // Two axes: each result differs when the order of application changes.
      {{90, 90, 0}, Vector3::Up(), Vector3::Right()},     // X then Y
      {{0, 90, 90}, Vector3::Right(), Vector3::Up()},     // Z then Y
      {{90, 0, 90}, Vector3::Right(), Vector3::Forward()},  // Z then X
      {{90, 90, 90}, Vector3::Right(), Vector3::Right()},   // Z, X, Y: up, forward, right
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "euler (" << c.euler.x << ", " << c.euler.y << ", "
                                      << c.euler.z << ")");
    EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.expected));
  }
}

TEST(QuaternionTest, EulerEqualsAxisProductYXZ) {
  const Vector3 angles[] = {{10, 20, 30}, {-45, 170, 5}, {300, 12, 250}};
  for (const auto& e : angles) {
    const Quaternion composed = Quaternion::AngleAxis(e.y, Vector3::Up()) *
                                Quaternion::AngleAxis(e.x, Vector3::Right()) *
                                Quaternion::AngleAxis(e.z, Vector3::Forward());
    EXPECT_TRUE(SameRotation(Quaternion::Euler(e), composed));
    // Composition applies the right operand first.
    const Vector3 v{0.3f, -0.7f, 0.2f};
    // The nested form turns the vector one axis at a time, z innermost, so it checks the order
    // without multiplying quaternions together.
    EXPECT_TRUE(Near(Quaternion::Euler(e) * v,
                     Quaternion::AngleAxis(e.y, Vector3::Up()) *
                         (Quaternion::AngleAxis(e.x, Vector3::Right()) *
                          (Quaternion::AngleAxis(e.z, Vector3::Forward()) * v))));
  }
}

// Difference of two angles in degrees, ignoring whole turns.
float AngleGap(float a, float b) { return std::fabs(Mathf::DeltaAngle(a, b)); }

TEST(QuaternionTest, EulerAnglesRoundTripIntoZeroTo360) {
  struct Case {
    Vector3 in;
    Vector3 out;
  };
  // Negative and overlarge inputs come back wrapped, as -30 to 330 and 400 to 40. Each x is within
  // 90 degrees of zero (275 is -85), because beyond that the rotation also has a triple with x
  // inside that span: (100, 0, 0) equals (80, 180, 180).
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{30, 45, 60}, {30, 45, 60}},
      {{-30, -45, -60}, {330, 315, 300}},
      {{80, 170, 5}, {80, 170, 5}},
      {{275, 1, 359}, {275, 1, 359}},
      {{10, 400, -720}, {10, 40, 0}},
      {{0, 359.5f, 0}, {0, 359.5f, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "in (" << c.in.x << ", " << c.in.y << ", " << c.in.z
                                      << ")");
    const Vector3 e = Quaternion::Euler(c.in).EulerAngles();
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(e[i], 0.0f);
      // The bound is strict: a tiny negative angle plus 360 rounds to 360 in float, which would
      // fail here.
      EXPECT_LT(e[i], 360.0f);
      // Compared around the circle, since an expected 0 may come back as 359.9999, almost a whole
      // turn off by plain subtraction.
      EXPECT_LT(AngleGap(e[i], c.out[i]), 1e-3f) << "component " << i << " = " << e[i];
    }
  }
}

TEST(QuaternionTest, EulerAnglesRebuildAnyRotationIncludingGimbalLock) {
  // Uniformly spread rotations from a fixed generator, plus the two gimbal poles.
  std::mt19937 gen(7);
  std::uniform_real_distribution<float> angle(-360.0f, 360.0f);
  std::vector<Quaternion> rotations;
  for (int i = 0; i < 300; ++i) rotations.push_back(Quaternion::Euler(angle(gen), angle(gen), angle(gen)));
  rotations.push_back(Quaternion::Euler(90, 30, 20));
  rotations.push_back(Quaternion::Euler(-90, 200, 45));
  for (const auto& q : rotations) {
    const Vector3 e = q.EulerAngles();
    EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q, 0.05f))
        << "angles (" << e.x << ", " << e.y << ", " << e.z << ")";
  }
  // With x at 90 the y and z turns share an axis and only y - z counts, so (90, 30, 20) is the
  // same rotation as (90, 10, 0). The z angle must come back as exactly 0, which leaves the whole
  // turn to y.
  const Vector3 pole = Quaternion::Euler(90, 30, 20).EulerAngles();
  EXPECT_LT(AngleGap(pole.x, 90.0f), 1e-2f);
  EXPECT_EQ(pole.z, 0.0f);
}

TEST(QuaternionTest, LookRotationAlignsForwardAndKeepsUpInPlane) {
  struct Case {
    Vector3 forward;
    Vector3 up;
  };
  const Case cases[] = {
      {{0, 0, 1}, {0, 1, 0}},  {{1, 0, 0}, {0, 1, 0}},   {{0, 0, -1}, {0, 1, 0}},
      {{1, 1, 1}, {0, 1, 0}},  {{-3, 0.5f, 2}, {0, 1, 0}}, {{0, 0, 1}, {1, 0, 0}},
      {{0, -1, 0.2f}, {0, 1, 0}}, {{2, 0, 0}, {0, 0, 5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "forward (" << c.forward.x << ", " << c.forward.y
                                      << ", " << c.forward.z << ")");
    const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
    const Vector3 f = q * Vector3::Forward();
    // For forward {1, 1, 1} the given up loses its forward part (1/3, 1/3, 1/3), leaving (-1/3,
    // 2/3, -1/3), or about (-0.41, 0.82, -0.41) at unit length.
    const Vector3 u = q * Vector3::Up();
    const Vector3 r = q * Vector3::Right();
    EXPECT_TRUE(Near(f, c.forward.Normalized()));
    // Up is the given up with its forward part removed, and right completes a left-handed basis.
    EXPECT_TRUE(Near(u, Vector3::ProjectOnPlane(c.up, f).Normalized()));
    EXPECT_TRUE(Near(r, Vector3::Cross(u, f)));
  }
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Right()), Quaternion::Euler(0, 90, 0)));
}

// A zero forward gives identity. When up is parallel to forward the roll about it is left open, so
// the vertical cases check forward alone.
TEST(QuaternionTest, LookRotationDegenerateInputs) {
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity()));
  // Up parallel to forward: forward is still honoured.
  EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::Up(), Vector3::Up()) * Vector3::Forward(),
                   Vector3::Up()));
  EXPECT_TRUE(Near(Quaternion::LookRotation({0, -2, 0}) * Vector3::Forward(), Vector3::Down()));
}

TEST(QuaternionTest, FromToRotationTakesFromOntoTo) {
  // Opposite vectors have a zero cross product and so no unique axis; those cases accept any
  // perpendicular axis as long as the turn is 180 degrees. The pair {0, 3, 0} and {0, -1, 0} adds
  // unequal lengths.
  const std::pair<Vector3, Vector3> cases[] = {
      {{1, 0, 0}, {0, 1, 0}},  {{0, 0, 1}, {0, 0, -1}},  {{1, 0, 0}, {-1, 0, 0}},
      {{0, 3, 0}, {0, -1, 0}}, {{1, 2, 3}, {-2, 0.5f, 1}}, {{1, 1, 0}, {1, 1, 0}},
  };
  for (const auto& [from, to] : cases) {
    const Quaternion q = Quaternion::FromToRotation(from, to);
    EXPECT_TRUE(Near(q * from.Normalized(), to.Normalized()));
    // Landing on the target is not enough, as an extra twist about it would land there too; the
    // turn must be the smallest one, the angle between the two vectors.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), q), Vector3::Angle(from, to), 1e-2f);
  }
}

TEST(QuaternionTest, InverseAngleSlerpAndRotateTowards) {
  const Quaternion a = Quaternion::Euler(20, 130, -40);
  EXPECT_TRUE(SameRotation(Quaternion::Inverse(a) * a, Quaternion::Identity()));
  EXPECT_TRUE(Near(Quaternion::Inverse(a) * (a * Vector3{1, 2, 3}), {1, 2, 3}));

  const Quaternion from = Quaternion::Identity();
  const Quaternion to = Quaternion::Euler(0, 120, 0);
  EXPECT_NEAR(Quaternion::Angle(from, to), 120.0f, 1e-3f);
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(from, to, 0.25f), Quaternion::Euler(0, 30, 0)));
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(from, to, 2.0f), to));  // t clamped
  EXPECT_TRUE(SameRotation(Quaternion::Lerp(from, to, 0.5f), Quaternion::Euler(0, 60, 0)));
  // Interpolation takes the shorter arc even when the end is given as its negation.
  const Quaternion negTo{-to.x, -to.y, -to.z, -to.w};
  // The dot product of identity and negTo is -cos(60) = -0.5, so the blend has to flip one end
  // before it mixes them.
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(from, negTo, 0.5f), Quaternion::Euler(0, 60, 0)));

  const Quaternion step = Quaternion::RotateTowards(from, to, 45.0f);
  EXPECT_NEAR(Quaternion::Angle(from, step), 45.0f, 1e-2f);
  EXPECT_NEAR(Quaternion::Angle(step, to), 75.0f, 1e-2f);
  EXPECT_EQ(Quaternion::RotateTowards(from, to, 500.0f), to);  // no overshoot
}

TEST(QuaternionTest, EqualityIsSameRotationWithinDotTolerance) {
  const Quaternion q = Quaternion::Euler(10, 20, 30);
  // A 0.01 degree turn lowers the dot product from 1 by about 4e-9 and a 1 degree turn by about
  // 4e-5, so the tolerance lies between the two.
  EXPECT_TRUE(q == Quaternion::Euler(10, 20, 30.01f));
  EXPECT_FALSE(q == Quaternion::Euler(10, 20, 31));
  // The negation turns vectors the same way, but its dot product with q is -1, so == calls it
  // different.
  EXPECT_FALSE(q == (Quaternion{-q.x, -q.y, -q.z, -q.w}));
  EXPECT_TRUE(Quaternion::AngleAxis(30, Vector3::Zero()) == Quaternion::Identity());
}

}  // namespace
}  // namespace engine
