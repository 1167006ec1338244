// A kinematic pusher moving back and forth on the table pushes the coins in front of it, whether
// it is driven by MovePosition or by its Transform.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "CoinGeometry.h"
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::Vector3;

enum class Drive { MovePosition, Transform };

// Slides its object along z between `back` and `front` with a period of two seconds.
class Shuttle : public engine::Component {
 public:
  Drive drive = Drive::MovePosition;
  float back = -0.12f;
  float front = -0.04f;
  float time = 0;
  void FixedUpdate() override {
    time += engine::Time::fixedDeltaTime();
    const float z = back + (front - back) * 0.5f * (1 - std::cos(time * 3.14159265f));
    const Vector3 p(0, 0.015f, z);
    if (drive == Drive::MovePosition)
      GetComponent<engine::Rigidbody>()->MovePosition(p);
    else
      transform()->SetPosition(p);
  }
};

class PusherTest : public PhysicsFixture, public ::testing::WithParamInterface<Drive> {};

TEST_P(PusherTest, PushesTheCoinsInFrontOfIt) {
  MakeTable(0.3f);
  engine::BoxCollider* pusher = MakeBox("Pusher", {0, 0.015f, -0.12f}, {0.3f, 0.03f, 0.1f});
  auto* body = pusher->gameObject()->AddComponent<engine::Rigidbody>();
  body->SetIsKinematic(true);
  // Two rows of coins just in front of the pusher's forward reach (its face goes to z = 0.01).
  std::vector<engine::Rigidbody*> coins;
  for (int row = 0; row < 2; ++row)
    for (int i = 0; i < 8; ++i)
      coins.push_back(MakeCoin({-0.105f + 0.03f * static_cast<float>(i), kCoinHeight / 2, 0.0f + 0.026f * static_cast<float>(row)}));
  StepSeconds(0.5f);
  for (engine::Rigidbody* c : coins) ASSERT_TRUE(c->IsSleeping()) << "the coins settle before the pusher starts";
  std::vector<float> before;
  for (engine::Rigidbody* c : coins) before.push_back(c->transform()->position().z);

  auto* shuttle = pusher->gameObject()->AddComponent<Shuttle>();
  shuttle->drive = GetParam();
  StepSeconds(6.0f);  // three strokes

  float pushed = 0;
  for (size_t i = 0; i < coins.size(); ++i) {
    const CoinDisc d = DiscOf(*coins[i]->transform());
    pushed += d.centre.z - before[i];
    EXPECT_GT(CoinBottom(d), -0.0003f) << "coin " << i << " stays on the table";
    EXPECT_GT(d.centre.z, 0.01f + kCoinRadius - 0.0005f) << "coin " << i << " is not inside the pusher";
  }
  EXPECT_GT(pushed / static_cast<float>(coins.size()), 0.012f) << "the coins moved forward";
  EXPECT_FALSE(body->IsSleeping());
  EXPECT_NEAR(pusher->transform()->position().z, -0.12f, 1e-4f) << "back where a stroke starts";
}

// Moves its object along +z at a steady speed.
class SteadyPusher : public engine::Component {
 public:
  float speed = 0;
  void FixedUpdate() override {
    GetComponent<engine::Rigidbody>()->MovePosition(transform()->position() +
                                                    Vector3(0, 0, speed * engine::Time::fixedDeltaTime()));
  }
};

class SlowPushTest : public PhysicsFixture, public ::testing::WithParamInterface<float> {};

// However slowly a pusher moves, it pushes a row of sleeping coins along: each coin pushes the
// next instead of being squeezed onto it or into it.
TEST_P(SlowPushTest, ARowOfSleepingCoinsIsPushedAlongWithoutClimbingOrSinking) {
  MakeTable(0.3f);
  engine::BoxCollider* pusher = MakeBox("Pusher", {0, 0.004f, -0.06f}, {0.1f, 0.008f, 0.02f});
  pusher->gameObject()->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  std::vector<engine::Rigidbody*> row;
  for (float z : {-0.035f, -0.008f, 0.019f}) row.push_back(MakeCoin({0, kCoinHeight / 2, z}));
  StepSeconds(1.0f);
  for (engine::Rigidbody* c : row) ASSERT_TRUE(c->IsSleeping());
  std::vector<float> before;
  for (engine::Rigidbody* c : row) before.push_back(c->transform()->position().z);

  pusher->gameObject()->AddComponent<SteadyPusher>()->speed = GetParam();
  const int steps = static_cast<int>(0.03f / GetParam() / engine::Time::fixedDeltaTime());  // 3 cm of push
  float deepest = 0;
  for (int i = 0; i < steps; ++i) {
    StepFixed(1);
    for (size_t j = 0; j + 1 < row.size(); ++j)
      deepest = std::min(deepest, CoinSeparation(DiscOf(*row[j]->transform()), DiscOf(*row[j + 1]->transform())));
  }
  for (size_t j = 0; j < row.size(); ++j) {
    EXPECT_GT(row[j]->transform()->position().z - before[j], 0.015f) << "coin " << j << " pushed along";
    EXPECT_LT(row[j]->transform()->position().y, kCoinHeight) << "coin " << j << " still on the table";
  }
  EXPECT_GT(deepest, -0.00075f) << "no coin pressed into the next";
}

INSTANTIATE_TEST_SUITE_P(Speeds, SlowPushTest, ::testing::Values(0.005f, 0.02f, 0.08f));

INSTANTIATE_TEST_SUITE_P(Drives, PusherTest, ::testing::Values(Drive::MovePosition, Drive::Transform),
                         [](const auto& testInfo) { return testInfo.param == Drive::MovePosition ? "MovePosition" : "Transform"; });

}  // namespace
}  // namespace physics_test
