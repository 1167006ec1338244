/*
 * Checks vector and colour arithmetic against values worked out by hand, with one cross-check
 * against quaternions that ties the sign of SignedAngle to the turning sense of AngleAxis. Simple
 * results are compared with EXPECT_EQ, those that pick up rounding with Near or a tolerance. The
 * tests share no state.
 */
#include <gtest/gtest.h>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "tests/engine/math/MathTestUtil.h"

namespace engine {
namespace {

using testutil::Near;

TEST(VectorTest, NormalizeBelowThresholdGivesZero) {
  struct Case {
    float magnitude;
    bool unit;
  };
  // The cut-off lies between 9e-6 and 2e-5; below it the result is exactly zero, not a short or
  // noisy vector.
  const Case cases[] = {{0.0f, false}, {1e-7f, false}, {9e-6f, false},
                        {2e-5f, true},  {1.0f, true},   {3e7f, true}};
  // {2, -3, 6} has length 7, so dir is a unit vector and a case's magnitude is the length of its
  // input.
  const Vector3 dir = Vector3{2, -3, 6} / 7.0f;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.magnitude);
    const Vector3 v3 = dir * c.magnitude;
    const Vector2 v2 = Vector2{0.6f, -0.8f} * c.magnitude;
    const Vector4 v4 = Vector4(dir, 0.0f) * c.magnitude;
    if (c.unit) {
      EXPECT_TRUE(Near(v3.Normalized(), dir));
      EXPECT_TRUE(Near(v2.Normalized(), {0.6f, -0.8f}));
      EXPECT_NEAR(v4.Normalized().Magnitude(), 1.0f, 1e-5f);
    } else {
      EXPECT_EQ(v3.Normalized(), Vector3::Zero());
      EXPECT_EQ(v2.Normalized(), Vector2::Zero());
      EXPECT_EQ(v4.Normalized(), Vector4::Zero());
    }
    Vector3 inPlace = v3;
    inPlace.Normalize();
    EXPECT_EQ(inPlace, v3.Normalized());
  }
}

TEST(VectorTest, CrossIsLeftHandedAndSignedAngleFollowsAngleAxis) {
  EXPECT_EQ(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
  EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
  EXPECT_EQ(Vector3::Cross(Vector3::Forward(), Vector3::Right()), Vector3::Up());

  const Vector3 axis = Vector3{1, 2, -1}.Normalized();
  // The angle between v and its turned copy equals the turn only when v is perpendicular to the
  // axis, hence the projection. The angles below stop short of 180, where the sign would be
  // ambiguous.
  const Vector3 v = Vector3::ProjectOnPlane({3, 0, 1}, axis);
  for (float angle : {-170.0f, -90.0f, -10.0f, 0.0f, 25.0f, 90.0f, 179.0f}) {
    const Vector3 turned = Quaternion::AngleAxis(angle, axis) * v;
    EXPECT_NEAR(Vector3::SignedAngle(v, turned, axis), angle, 1e-2f);
    EXPECT_NEAR(Vector3::Angle(v, turned), std::fabs(angle), 1e-2f);
  }
  EXPECT_EQ(Vector3::Angle(Vector3::Zero(), Vector3::Up()), 0.0f);
  EXPECT_NEAR(Vector2::Angle({1, 0}, {-1, 1}), 135.0f, 1e-4f);
}

TEST(VectorTest, ProjectionsAndReflection) {
  const Vector3 v{3, 4, 5};
  const Vector3 n{0, 2, 0};
  // n is 2 long, so its squared length has to be divided out: n * 8 / 4 = {0, 4, 0}.
  EXPECT_EQ(Vector3::Project(v, n), (Vector3{0, 4, 0}));
  EXPECT_EQ(Vector3::ProjectOnPlane(v, n), (Vector3{3, 0, 5}));
  EXPECT_EQ(Vector3::Project(v, Vector3::Zero()), Vector3::Zero());
  EXPECT_EQ(Vector3::Reflect({1, -1, 0}, Vector3::Up()), (Vector3{1, 1, 0}));
  EXPECT_EQ(Vector3::Min({1, 5, -2}, {3, 0, -1}), (Vector3{1, 0, -2}));
  EXPECT_EQ(Vector3::Max({1, 5, -2}, {3, 0, -1}), (Vector3{3, 5, -1}));
}

TEST(VectorTest, StepsAndInterpolationStayInRange) {
  const Vector3 a{0, 0, 0};
  const Vector3 b{3, 4, 0};
  // b is 5 away, so a step of 1 goes a fifth of the way, while the steps of 5 and 50 stop at b.
  EXPECT_TRUE(Near(Vector3::MoveTowards(a, b, 1.0f), {0.6f, 0.8f, 0}));
  EXPECT_EQ(Vector3::MoveTowards(a, b, 5.0f), b);
  EXPECT_EQ(Vector3::MoveTowards(a, b, 50.0f), b);
  EXPECT_EQ(Vector2::MoveTowards({0, 0}, {3, 4}, 6.0f), (Vector2{3, 4}));
  EXPECT_EQ(Vector3::Lerp(a, b, 1.5f), b);
  EXPECT_EQ(Vector3::Lerp(a, b, -1.0f), a);
  EXPECT_EQ(Vector3::LerpUnclamped(a, b, 2.0f), (Vector3{6, 8, 0}));
  EXPECT_TRUE(Near(Vector3::ClampMagnitude(b, 2.5f), {1.5f, 2.0f, 0}));
  EXPECT_EQ(Vector3::ClampMagnitude(b, 6.0f), b);
  EXPECT_TRUE(Near(Vector2::ClampMagnitude({0, -10}, 1.0f), {0, -1}));
  EXPECT_FLOAT_EQ(Vector3::Distance(a, b), 5.0f);

  // The tolerance lies between a difference of 5e-6 and one of 1e-4.
  EXPECT_TRUE(Vector3::Approximately({1, 2, 3}, {1, 2, 3.000005f}));
  EXPECT_FALSE(Vector3::Approximately({1, 2, 3}, {1, 2, 3.0001f}));

  EXPECT_EQ(Vector2(1, 2).ToVector3(), (Vector3{1, 2, 0}));
  EXPECT_EQ(Vector3(1, 2, 3).ToVector2(), (Vector2{1, 2}));
}

TEST(ColorTest, DefaultIsClearAndLerpClamps) {
  EXPECT_EQ(Color(), Color::Clear());
  EXPECT_EQ(Color(0.1f, 0.2f, 0.3f).a, 1.0f);
  EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 2.0f), Color::White());
  EXPECT_EQ(Color::Lerp(Color::Red(), Color::Blue(), 0.5f), Color(0.5f, 0, 0.5f, 1));
  // Multiplication works channel by channel, alpha included, so a zero alpha carries over.
  EXPECT_EQ(Color::White() * Color(0.5f, 0.25f, 1, 0), Color(0.5f, 0.25f, 1, 0));
}

}  // namespace
}  // namespace engine
