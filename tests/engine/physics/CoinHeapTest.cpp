// Coins dropped in a heap on a walled table come to rest within a few seconds, and none falls
// through the table or sinks into another beyond a small tolerance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "CoinGeometry.h"
#include "PhysicsFixture.h"
#include "engine/math/Random.h"

namespace physics_test {
namespace {

using engine::Quaternion;
using engine::Random;
using engine::Vector3;

// Overlaps allowed once at rest: a heap of coins seven or eight deep presses its lower coins a
// little into the table and into each other.
constexpr float kTableTolerance = 0.0005f;  // a quarter of a coin's thickness
constexpr float kPairTolerance = 0.00075f;  // under two fifths of it

TEST_F(PhysicsFixture, TwoHundredCoinsDroppedInAHeapComeToRestWithoutSinking) {
  constexpr float kHalf = 0.2f;
  MakeTable(kHalf, /*walls=*/true);
  Random::InitState(20240611u);
  std::vector<engine::Rigidbody*> coins;
  for (int i = 0; i < 200; ++i) {
    // A column of tumbling coins over a 16 cm square, the highest 62 cm up.
    const Vector3 p(Random::Range(-0.08f, 0.08f), 0.02f + 0.003f * static_cast<float>(i), Random::Range(-0.08f, 0.08f));
    const Quaternion q =
        Quaternion::Euler(Random::Range(-40.0f, 40.0f), Random::Range(0.0f, 360.0f), Random::Range(-40.0f, 40.0f));
    coins.push_back(MakeCoin(p, q));
  }

  float restedAt = -1;
  for (int step = 1; step <= 300 && restedAt < 0; ++step) {
    StepFixed(1);
    if (world().AwakeBodyCount() == 0) restedAt = static_cast<float>(step) * engine::Time::fixedDeltaTime();
  }
  ASSERT_GT(restedAt, 0.35f) << "the last coin lands after about 0.35 s";
  EXPECT_LE(restedAt, 5.0f) << "the heap was still moving after 5 s";

  std::vector<CoinDisc> discs;
  float deepestTable = 0;
  for (engine::Rigidbody* c : coins) {
    discs.push_back(DiscOf(*c->transform()));
    EXPECT_LT(std::fabs(discs.back().centre.x), kHalf);
    EXPECT_LT(std::fabs(discs.back().centre.z), kHalf);
    deepestTable = std::max(deepestTable, -CoinBottom(discs.back()));
  }
  float deepestPair = 0;
  int touchingPairs = 0;
  for (size_t i = 0; i < discs.size(); ++i)
    for (size_t j = i + 1; j < discs.size(); ++j) {
      const float gap = CoinSeparation(discs[i], discs[j]);
      deepestPair = std::max(deepestPair, -gap);
      touchingPairs += gap < 0.0001f;
    }
  EXPECT_LT(deepestTable, kTableTolerance) << "a coin sank into the table";
  EXPECT_LT(deepestPair, kPairTolerance) << "two coins sank into each other";
  EXPECT_GT(touchingPairs, 200) << "the coins should lie in a heap, on each other";
}

}  // namespace
}  // namespace physics_test
