/*
 * Checks the random draws on two levels. ValueFromBits and RangeFromBits turn fixed bit patterns
 * into floats, so exact bounds can be tested, while the fixture's tests seed the process-wide
 * generator and look at sequences, coverage and averages. Draws advance that one generator, so the
 * fixture's tests begin with InitState and the fixture puts the state back afterwards.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <set>
#include <vector>

#include "engine/math/Random.h"
#include "tests/engine/math/MathTestUtil.h"

namespace engine {
namespace {

// Leaves the process-wide source as it found it, so other tests see the same draws.
class RandomTest : public ::testing::Test {
 protected:
  void SetUp() override { _saved = Random::State(); }
  void TearDown() override { Random::SetState(_saved); }

 private:
  Random::StateData _saved;
};

// A mixed sequence of every kind of draw, flattened to floats.
std::vector<float> Draws(int n) {
  std::vector<float> out;
  for (int i = 0; i < n; ++i) {
    out.push_back(Random::value());
    out.push_back(Random::Range(-5.0f, 5.0f));
    out.push_back(static_cast<float>(Random::Range(0, 1000)));
    const Vector3 s = Random::insideUnitSphere();
    out.insert(out.end(), {s.x, s.y, s.z});
    const Quaternion q = Random::rotation();
    out.insert(out.end(), {q.x, q.y, q.z, q.w});
  }
  return out;
}

TEST_F(RandomTest, SameSeedGivesSameSequence) {
  Random::InitState(42);
  const std::vector<float> first = Draws(50);
  Random::InitState(42);
  EXPECT_EQ(Draws(50), first);
  Random::InitState(43);
  EXPECT_NE(Draws(50), first);

  // Saving and restoring the state replays the continuation.
  Random::InitState(42);
  // Moves off the seeded starting point, so a state that kept just the seed would replay the wrong
  // draws and fail.
  Draws(5);
  const Random::StateData mid = Random::State();
  const std::vector<float> after = Draws(20);
  Random::SetState(mid);
  EXPECT_EQ(Draws(20), after);
}

TEST_F(RandomTest, ValueIsTheTop24BitsOfTheStandardGenerator) {
  // The standard fixes mt19937's output, so this pins draws across library builds.
  Random::InitState(Random::kDefaultSeed);
  std::mt19937 reference(5489u);
  for (int i = 0; i < 100; ++i) {
    const std::uint32_t raw = static_cast<std::uint32_t>(reference());
    // This holds only if value() takes one generator word per call. The top 24 bits run to
    // 16777215, so dividing by that number can reach 1.0 exactly.
    EXPECT_EQ(Random::value(), static_cast<float>(static_cast<double>(raw >> 8) / 16777215.0));
  }
}

TEST(RandomBitsTest, BoundsAreReachedExactly) {
  EXPECT_EQ(Random::ValueFromBits(0u), 0.0f);
  EXPECT_EQ(Random::ValueFromBits(0xFFu), 0.0f);
  EXPECT_EQ(Random::ValueFromBits(0xFFFFFFFFu), 1.0f);
  EXPECT_EQ(Random::ValueFromBits(0xFFFFFF00u), 1.0f);
  // The low 8 bits are dropped, so this pattern gives 16777214 / 16777215, which rounds to the
  // largest float below 1.
  EXPECT_LT(Random::ValueFromBits(0xFFFFFEFFu), 1.0f);
  EXPECT_GT(Random::ValueFromBits(0x100u), 0.0f);

  struct Case {
    float min, max;
  };
  const Case cases[] = {{0.1f, 0.3f}, {-5, 3.7f}, {2, 2}, {10, -10}, {1e-3f, 1e6f}, {-1, 1}};
  const std::uint32_t samples[] = {0x100u, 0x12345678u, 0x80000000u, 0xDEADBEEFu, 0xFFFFFEFFu};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.min << " .. " << c.max);
    EXPECT_EQ(Random::RangeFromBits(c.min, c.max, 0u), c.min);
    // The end must be hit exactly, which min + (max - min) * t does not promise in float. For the
    // reversed range {10, -10} zero bits give 10 and all ones give -10.
    EXPECT_EQ(Random::RangeFromBits(c.min, c.max, 0xFFFFFFFFu), c.max);
    const float lo = std::min(c.min, c.max);
    const float hi = std::max(c.min, c.max);
    for (std::uint32_t bits : samples) {
      const float r = Random::RangeFromBits(c.min, c.max, bits);
      EXPECT_GE(r, lo);
      EXPECT_LE(r, hi);
    }
  }
}

TEST_F(RandomTest, FloatDrawsStayInClosedRanges) {
  Random::InitState(7);
  for (int i = 0; i < 5000; ++i) {
    const float v = Random::value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    const float r = Random::Range(-2.5f, 0.5f);
    ASSERT_GE(r, -2.5f);
    ASSERT_LE(r, 0.5f);
  }
}

TEST_F(RandomTest, IntRangeExcludesMaxAndCoversTheRest) {
  Random::InitState(11);
  struct Case {
    int min, max;
  };
  for (const auto& c : {Case{0, 3}, Case{-2, 2}, Case{5, 6}, Case{-100, -90}}) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      const int r = Random::Range(c.min, c.max);
      ASSERT_GE(r, c.min);
      ASSERT_LT(r, c.max);
      seen.insert(r);
    }
    // With at most 10 values and 2000 draws a missed value is practically impossible, so -2 .. 2
    // must show exactly -2, -1, 0 and 1.
    EXPECT_EQ(static_cast<int>(seen.size()), c.max - c.min) << c.min << " .. " << c.max;
  }
  // An empty or reversed range returns min instead of failing.
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 2), 5);
  // The width here, 2^32 - 1, does not fit in an int.
  for (int i = 0; i < 100; ++i) EXPECT_LT(Random::Range(INT_MIN, INT_MAX), INT_MAX);
}

TEST_F(RandomTest, SphereCircleAndRotationDraws) {
  Random::InitState(3);
  const int n = 3000;
  Vector3 sum;
  float sumMag = 0.0f;
  std::set<int> octants;
  for (int i = 0; i < n; ++i) {
    const Vector3 p = Random::insideUnitSphere();
    ASSERT_LE(p.SqrMagnitude(), 1.0f);
    // Picking the radius itself uniformly would crowd points at the centre and give a mean of 1/2
    // instead.
    sumMag += p.Magnitude();
    // Numbers the octant 0 to 7 from the three signs: x and z positive with y negative gives 1 + 4
    // = 5.
    octants.insert((p.x > 0) + 2 * (p.y > 0) + 4 * (p.z > 0));

    const Vector3 s = Random::onUnitSphere();
    ASSERT_NEAR(s.Magnitude(), 1.0f, 1e-5f);
    sum += s;

    const Vector2 c = Random::insideUnitCircle();
    ASSERT_LE(c.SqrMagnitude(), 1.0f);

    const Quaternion q = Random::rotation();
    ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
  }
  // Uniform in the ball: mean distance from the centre is 3/4.
  EXPECT_NEAR(sumMag / n, 0.75f, 0.02f);
  EXPECT_EQ(octants.size(), 8u);
  // Uniform on the sphere: the mean point is near the centre.
  EXPECT_LT((sum / static_cast<float>(n)).Magnitude(), 0.05f);

  // Uniform rotations spread Forward evenly over the sphere too.
  Vector3 turned;
  for (int i = 0; i < n; ++i) turned += Random::rotation() * Vector3::Forward();
  // The mean of 3000 independent unit vectors has a length of about 1 / sqrt(3000) = 0.018, so
  // 0.05 leaves room for chance but not for a clear lean to one side.
  EXPECT_LT((turned / static_cast<float>(n)).Magnitude(), 0.05f);
}

}  // namespace
}  // namespace engine
