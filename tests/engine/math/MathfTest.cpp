/*
 * Checks the scalar functions of Mathf against tables of worked results, chiefly where conventions
 * vary: negative input, halves, the sign of zero, equal bounds and factors beyond 1. SmoothDamp
 * carries a velocity from call to call, so it is run over many frames and judged by where it ends
 * up.
 */
#include <gtest/gtest.h>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

TEST(MathfTest, WrappingAndAngles) {
  struct Case {
    float a, b, repeat, pingPong, delta;
  };
  // repeat = Repeat(a, b); pingPong = PingPong(a, b); delta = DeltaAngle(a, b)
  const Case cases[] = {
      {0, 3, 0, 0, 3},          {4, 3, 1, 2, -1},       {-1, 3, 2, 1, 4},
      {7.5f, 3, 1.5f, 1.5f, -4.5f}, {350, 10, 0, 10, 20}, {10, 350, 10, 10, -20},
      {0, 180, 0, 0, 180},      {720, 900, 720, 720, 180},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "a=" << c.a << " b=" << c.b);
    // Repeat(-1, 3) is 2, where fmod would give -1. PingPong(4, 3) climbs to 3 and comes back to
    // 2. DeltaAngle takes the short way, 20 from 350 to 10, and gives +180 rather than -180 at
    // exactly half a turn.
    EXPECT_NEAR(Mathf::Repeat(c.a, c.b), c.repeat, 1e-4f);
    EXPECT_NEAR(Mathf::PingPong(c.a, c.b), c.pingPong, 1e-4f);
    EXPECT_NEAR(Mathf::DeltaAngle(c.a, c.b), c.delta, 1e-4f);
  }
  // The result is not wrapped: 350 + 20 * 0.5 stays 360. Below, the factor 2 is clamped to 1,
  // giving 10 - 20 = -10.
  EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360.0f, 1e-4f);
  EXPECT_NEAR(Mathf::LerpAngle(10, 350, 2.0f), -10.0f, 1e-4f);
}

TEST(MathfTest, RoundingSignAndInterpolation) {
  struct Case {
    float f;
    int round, floor, ceil;
  };
  const Case cases[] = {{2.5f, 2, 2, 3}, {3.5f, 4, 3, 4},   {-2.5f, -2, -3, -2},
                        {-0.4f, 0, -1, 0}, {1.6f, 2, 1, 2}, {5, 5, 5, 5}};
  for (const auto& c : cases) {
    // Halves go to the even neighbour: 2.5 to 2, but 3.5 to 4.
    EXPECT_EQ(Mathf::RoundToInt(c.f), c.round) << c.f;
    EXPECT_EQ(Mathf::FloorToInt(c.f), c.floor) << c.f;
    EXPECT_EQ(Mathf::CeilToInt(c.f), c.ceil) << c.f;
  }
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
  EXPECT_EQ(Mathf::Lerp(2, 4, 1.5f), 4.0f);
  EXPECT_EQ(Mathf::LerpUnclamped(2, 4, 1.5f), 5.0f);
  EXPECT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
  EXPECT_EQ(Mathf::InverseLerp(2, 4, 9), 1.0f);
  // Equal bounds leave no range to divide by, and the result is defined as 0.
  EXPECT_EQ(Mathf::InverseLerp(2, 2, 9), 0.0f);
  EXPECT_EQ(Mathf::MoveTowards(1, 10, 4), 5.0f);
  EXPECT_EQ(Mathf::MoveTowards(1, 2, 4), 2.0f);
  EXPECT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5.0f);
  EXPECT_EQ(Mathf::SmoothStep(0, 10, 3.0f), 10.0f);
  // 1 + 1e-7 rounds to the next float above 1, so neighbouring floats count as equal.
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.0001f));
  EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
}

TEST(MathfTest, SmoothDampSettlesOnTargetWithoutOvershoot) {
  for (float target : {10.0f, -3.0f}) {
    float value = 0.0f;
    float velocity = 0.0f;
    for (int frame = 0; frame < 600; ++frame) {
      // Each call reads and updates velocity, so it has to survive between frames. The 600 frames
      // make 10 seconds, over thirty times the smoothing time of 0.3.
      value = Mathf::SmoothDamp(value, target, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
      if (target > 0) {
        EXPECT_LE(value, target);
      } else {
        EXPECT_GE(value, target);
      }
    }
    EXPECT_NEAR(value, target, 1e-3f);
  }
  // maxSpeed limits how far one step goes.
  float velocity = 0.0f;
  float value = 0.0f;
  for (int frame = 0; frame < 60; ++frame) {
    value = Mathf::SmoothDamp(value, 1000.0f, velocity, 0.1f, 2.0f, 1.0f / 60.0f);
  }
  // One second at a speed limit of 2 covers about 2 units, so 2.5 leaves some margin.
  EXPECT_LT(value, 2.5f);
}

}  // namespace
}  // namespace engine
