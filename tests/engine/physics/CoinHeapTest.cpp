// Coins dropped in a heap on a walled table come to rest within a few seconds, and none falls
// through the table or sinks into another beyond a small tolerance; a coin landing on the resting
// heap wakes only the coins it strikes, and the heap sleeps again soon without sinking.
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

struct Overlaps {
  float deepestTable = 0;  // deepest point of a coin under the table top
  float deepestPair = 0;   // deepest overlap of two coins
  int touchingPairs = 0;
};

Overlaps MeasureOverlaps(const std::vector<engine::Rigidbody*>& coins) {
  std::vector<CoinDisc> discs;
  Overlaps o;
  for (engine::Rigidbody* c : coins) {
    discs.push_back(DiscOf(*c->transform()));
    o.deepestTable = std::max(o.deepestTable, -CoinBottom(discs.back()));
  }
  for (size_t i = 0; i < discs.size(); ++i)
    for (size_t j = i + 1; j < discs.size(); ++j) {
      const float gap = CoinSeparation(discs[i], discs[j]);
      o.deepestPair = std::max(o.deepestPair, -gap);
      o.touchingPairs += gap < 0.0001f;
    }
  return o;
}

class CoinHeap : public PhysicsFixture {
 protected:
  // Drops the coins as a tumbling column over a square of the given half size, the lowest 2 cm
  // up, and steps until every body sleeps (at most 6 s); returns the seconds it took, -1 if never.
  float DropHeap(std::vector<engine::Rigidbody*>& coins, int count, float half, unsigned seed) {
    Random::InitState(seed);
    for (int i = 0; i < count; ++i) {
      const Vector3 p(Random::Range(-half, half), 0.02f + 0.003f * static_cast<float>(i), Random::Range(-half, half));
      const Quaternion q =
          Quaternion::Euler(Random::Range(-40.0f, 40.0f), Random::Range(0.0f, 360.0f), Random::Range(-40.0f, 40.0f));
      coins.push_back(MakeCoin(p, q));
    }
    for (int step = 1; step <= 300; ++step) {
      StepFixed(1);
      if (world().AwakeBodyCount() == 0) return static_cast<float>(step) * engine::Time::fixedDeltaTime();
    }
    return -1;
  }
};

TEST_F(CoinHeap, TwoHundredCoinsDroppedInAHeapComeToRestWithoutSinking) {
  constexpr float kHalf = 0.2f;
  MakeTable(kHalf, /*walls=*/true);
  std::vector<engine::Rigidbody*> coins;
  // A column of tumbling coins over a 16 cm square, the highest 62 cm up.
  const float restedAt = DropHeap(coins, 200, 0.08f, 20240611u);
  ASSERT_GT(restedAt, 0.35f) << "the last coin lands after about 0.35 s";
  EXPECT_LE(restedAt, 5.0f) << "the heap was still moving after 5 s";

  for (engine::Rigidbody* c : coins) {
    EXPECT_LT(std::fabs(c->transform()->position().x), kHalf);
    EXPECT_LT(std::fabs(c->transform()->position().z), kHalf);
  }
  const Overlaps o = MeasureOverlaps(coins);
  EXPECT_LT(o.deepestTable, kTableTolerance) << "a coin sank into the table";
  EXPECT_LT(o.deepestPair, kPairTolerance) << "two coins sank into each other";
  EXPECT_GT(o.touchingPairs, 200) << "the coins should lie in a heap, on each other";
}

// The coins of a heap all touch each other; a coin landing on it must not keep the whole heap
// awake, nor sink into the coins that stay asleep under it.
TEST_F(CoinHeap, ACoinLandingOnARestingHeapWakesOnlyTheCoinsItStrikes) {
  MakeTable(0.2f, /*walls=*/true);
  std::vector<engine::Rigidbody*> coins;
  ASSERT_GT(DropHeap(coins, 120, 0.05f, 777u), 0) << "the heap never came to rest";
  const Overlaps before = MeasureOverlaps(coins);

  // Each time the coin lying farthest out comes back: dropped from 8 cm above the middle of the
  // heap, or thrown into its side at 3.6 m/s, which shoves coins out of place.
  struct Landing {
    Vector3 position;
    Vector3 velocity;
    int awakeSteps;  // most awake bodies summed over the steps until all sleep
  };
  const Landing landings[] = {
      {{-0.01f, 0.08f, 0.0f}, Vector3::Zero(), 200},       {{0.0f, 0.08f, 0.005f}, Vector3::Zero(), 200},
      {{0.01f, 0.08f, 0.01f}, Vector3::Zero(), 200},       {{0.12f, 0.06f, 0.0f}, {-3.0f, -2.0f, 0.5f}, 450},
      {{0.12f, 0.06f, 0.005f}, {-3.0f, -2.0f, 0.5f}, 450}, {{0.12f, 0.06f, 0.01f}, {-3.0f, -2.0f, 0.5f}, 450},
  };
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    const Landing& landing = landings[round];
    engine::Rigidbody* lander = coins[0];
    for (engine::Rigidbody* c : coins)
      if (c->transform()->position().SqrMagnitude() > lander->transform()->position().SqrMagnitude()) lander = c;
    lander->SetPosition(landing.position);
    lander->SetRotation(Quaternion::Euler(20.0f, 30.0f * static_cast<float>(round), 10.0f));
    lander->SetVelocity(landing.velocity);
    int mostAwake = 0, awakeSteps = 0, steps = 0;
    float asleepAfter = -1;
    while (++steps <= 100 && asleepAfter < 0) {
      StepFixed(1);
      mostAwake = std::max(mostAwake, world().AwakeBodyCount());
      awakeSteps += world().AwakeBodyCount();
      if (world().AwakeBodyCount() == 0) asleepAfter = static_cast<float>(steps) * engine::Time::fixedDeltaTime();
    }
    EXPECT_GT(mostAwake, 1) << "the landing coin woke no coin of the heap";
    EXPECT_LT(mostAwake, 40) << "the landing coin woke most of the heap";
    EXPECT_LT(awakeSteps, landing.awakeSteps) << "the coins it struck stayed awake until the landing coin slept";
    EXPECT_GT(asleepAfter, 0.3f) << "the coin rests for the sleep time before it sleeps";
    EXPECT_LT(asleepAfter, 1.0f) << "the heap did not fall asleep again";
    EXPECT_GT(lander->transform()->position().y, 0.008f) << "the landing coin should lie on the heap";
    const Overlaps o = MeasureOverlaps(coins);
    EXPECT_LT(o.deepestTable, kTableTolerance) << "a coin sank into the table";
    EXPECT_LT(o.deepestPair, kPairTolerance) << "two coins sank into each other";
    EXPECT_GT(o.touchingPairs, before.touchingPairs * 9 / 10) << "the heap came apart";
  }
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

enum class Removal { Deactivate, Destroy, DisableCollider, MoveAway };

class SupportRemovedTest : public PhysicsFixture, public ::testing::WithParamInterface<Removal> {};

// A sleeping coin whose support goes (collected, pooled, destroyed, moved) falls to the table.
TEST_P(SupportRemovedTest, ACoinRestingOnACoinThatGoesFalls) {
  MakeTable(0.3f);
  engine::Rigidbody* below = MakeCoin({0, kCoinHeight / 2, 0});
  engine::Rigidbody* above = MakeCoin({0.005f, kCoinHeight * 1.5f, 0});
  StepSeconds(2.0f);
  ASSERT_TRUE(below->IsSleeping());
  ASSERT_TRUE(above->IsSleeping());
  ASSERT_GT(above->transform()->position().y, kCoinHeight * 1.4f);
  switch (GetParam()) {
    case Removal::Deactivate: below->gameObject()->SetActive(false); break;
    case Removal::Destroy: engine::Destroy(below->gameObject()); break;
    case Removal::DisableCollider: below->GetComponent<engine::CylinderCollider>()->SetEnabled(false); break;
    case Removal::MoveAway: below->transform()->SetPosition({0.1f, kCoinHeight / 2, 0}); break;
  }
  StepSeconds(1.0f);
  EXPECT_NEAR(above->transform()->position().y, kCoinHeight / 2, 0.0003f);
}

INSTANTIATE_TEST_SUITE_P(Ways, SupportRemovedTest,
                         ::testing::Values(Removal::Deactivate, Removal::Destroy, Removal::DisableCollider, Removal::MoveAway));

}  // namespace
}  // namespace physics_test
