/*
 * Checks AnimationCurve against results known without it: polynomials, straight lines and a
 * closed-form ease. A Keyframe lists time, value, in tangent and out tangent, and Evaluate is
 * sampled between, on and outside the keys. The last test covers inserting keys, where the order
 * by time has to hold whatever the order of the calls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/math/AnimationCurve.h"

namespace engine {
namespace {

// A cubic Hermite segment reproduces any polynomial of degree <= 3 exactly from its values and
// slopes at the keys, so keys sampled from such a polynomial give an independent oracle.
struct PolyCase {
  const char* name;
  std::function<float(float)> f;
  std::function<float(float)> slope;
  // In ascending order, since the first and last entries bound the sampled range.
  std::vector<float> keyTimes;
};

TEST(AnimationCurveTest, HermiteReproducesCubicsAcrossUnevenSegments) {
  // The slope of the offset cubic comes from expanding (t - 10)^2 (t - 11) to t^3 - 31t^2 + 320t -
  // 1100.
  const PolyCase cases[] = {
      {"line", [](float t) { return 5.0f * t - 1.0f; }, [](float) { return 5.0f; }, {0, 2}},
      {"square", [](float t) { return t * t; }, [](float t) { return 2 * t; }, {0, 2}},
      {"cubic", [](float t) { return t * t * t - 2 * t; },
       [](float t) { return 3 * t * t - 2; }, {-1, 0, 0.5f, 2, 4}},
      {"offset cubic", [](float t) { return -0.5f * (t - 10) * (t - 10) * (t - 11) + 3; },
       [](float t) { return -0.5f * (3 * t * t - 62 * t + 320); }, {9, 9.25f, 12}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AnimationCurve curve;
    // Both tangents get the true slope, so the segments on either side of a key follow the same
    // polynomial.
    for (float t : c.keyTimes) curve.AddKey(Keyframe{t, c.f(t), c.slope(t), c.slope(t)});
    const float t0 = c.keyTimes.front();
    const float t1 = c.keyTimes.back();
    for (int i = 0; i <= 40; ++i) {
      const float t = t0 + (t1 - t0) * static_cast<float>(i) / 40.0f;
      // The tolerance grows with the value, as float error does: 2e-4 where f is 0, about 0.011
      // where the cubic reaches 56 at t = 4.
      EXPECT_NEAR(curve.Evaluate(t), c.f(t), 2e-4f * (1.0f + std::fabs(c.f(t)))) << "t = " << t;
    }
  }
}

TEST(AnimationCurveTest, UsesLeftOutAndRightInTangentsOnly) {
  // Slope 1 leaving the first key and entering the second: a straight line, whatever the other
  // tangents say.
  AnimationCurve curve({Keyframe{0, 0, 99, 1}, Keyframe{2, 2, 1, -99}});
  // Taking the 99 as the leaving slope would put the midpoint at 1 + 2 * (99 - 1) / 8 = 25.5
  // instead of 1.
  for (float t : {0.25f, 0.5f, 1.0f, 1.7f}) EXPECT_NEAR(curve.Evaluate(t), t, 1e-5f);
}

TEST(AnimationCurveTest, ClampsOutsideKeysAndHandlesFewKeys) {
  const AnimationCurve linear = AnimationCurve::Linear(1, 10, 3, 20);
  struct Case {
    float t;
    float v;
  };
  for (const auto& c : {Case{-5, 10}, Case{1, 10}, Case{1.5f, 12.5f}, Case{2, 15},
                        Case{3, 20}, Case{100, 20}}) {
    EXPECT_NEAR(linear.Evaluate(c.t), c.v, 1e-5f) << "t = " << c.t;
  }
  const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
  // A straight line would give 0.25 here, so this sample shows the easing; the midpoint alone
  // could not.
  EXPECT_NEAR(ease.Evaluate(0.25f), 0.15625f, 1e-6f);  // 3t^2 - 2t^3
  EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-6f);
  const AnimationCurve flat = AnimationCurve::Constant(0, 4, 7);
  EXPECT_EQ(flat.Evaluate(2.5f), 7.0f);

  // A curve without keys evaluates to 0, and one with a single key gives that key's value on both
  // sides of it.
  EXPECT_EQ(AnimationCurve().Evaluate(1.0f), 0.0f);
  EXPECT_EQ(AnimationCurve({Keyframe{2, 3}}).Evaluate(-1.0f), 3.0f);
  EXPECT_EQ(AnimationCurve({Keyframe{2, 3}}).Evaluate(9.0f), 3.0f);
}

TEST(AnimationCurveTest, InfiniteTangentHoldsLeftValue) {
  const float inf = std::numeric_limits<float>::infinity();
  AnimationCurve step({Keyframe{0, 1, 0, inf}, Keyframe{1, 5, 0, 0}, Keyframe{2, 0}});
  EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
  // The held value ends exactly at the next key's time, where that key's own value already
  // applies.
  EXPECT_EQ(step.Evaluate(1.0f), 5.0f);
  EXPECT_LT(step.Evaluate(1.5f), 5.0f);
}

TEST(AnimationCurveTest, AddKeyKeepsTimeOrderAndRefusesDuplicates) {
  AnimationCurve curve;
  // The result is the index after insertion: time 0 goes in front of 2 and gets 0, then 1 lands
  // between them and gets 1. A time already taken gives -1 and leaves the old key alone, so the
  // loop below finds 10 at time 1, not 99.
  EXPECT_EQ(curve.AddKey(2, 20), 0);
  EXPECT_EQ(curve.AddKey(0, 0), 0);
  EXPECT_EQ(curve.AddKey(1, 10), 1);
  EXPECT_EQ(curve.AddKey(3, 30), 3);
  EXPECT_EQ(curve.AddKey(1, 99), -1);
  ASSERT_EQ(curve.Length(), 4);
  for (int i = 0; i < curve.Length(); ++i) {
    EXPECT_EQ(curve.keys[i].time, static_cast<float>(i));
    EXPECT_EQ(curve.keys[i].value, 10.0f * static_cast<float>(i));
  }
}

}  // namespace
}  // namespace engine
