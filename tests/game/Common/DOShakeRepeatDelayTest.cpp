// The endless shake: when it starts, that it stays within its strength and comes back to its
// start at the end of every back-and-forth loop, forever, in both of its forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Common/DOShakeRepeatDelay.h"
#include "engine/core/Engine.h"
#include "engine/math/Random.h"
#include "engine/tween/Tween.h"

namespace {

struct ShakeCase {
  const char* name;
  bool isDelayOnlyFirstTime;
};
void PrintTo(const ShakeCase& c, std::ostream* os) { *os << c.name; }

class DOShakeRepeatDelayTest : public ::testing::TestWithParam<ShakeCase> {};

TEST_P(DOShakeRepeatDelayTest, ShakesForeverAfterBothDelaysAndReturnsToItsStart) {
  engine::Engine e;
  engine::Random::InitState(11);
  const engine::Vector3 home{1, 2, 3};
  DOShakeRepeatDelay* shake = nullptr;
  {
    engine::ActivationBatch batch;
    engine::GameObject* go = e.ActiveScene().CreateGameObject("Bell");
    go->transform()->SetPosition(home);
    shake = go->AddComponent<DOShakeRepeatDelay>();
    shake->delayBeforeFirst = 0.5f;
    shake->interval = 0.25f;
    shake->duration = 0.5f;
    shake->strength = {0.2f, 0.1f, 0.0f};
    shake->isDelayOnlyFirstTime = GetParam().isDelayOnlyFirstTime;
  }
  engine::Transform* t = shake->transform();
  e.RunFor(0.75f);  // 0.5 s to DoWork, 0.25 s of start delay
  EXPECT_EQ(t->position(), home);

  // The shake runs from here in 0.5 s loops; sample ten loops.
  int moved = 0;
  float worst = 0.0f;
  std::vector<int> atHome;
  for (int f = 0; f < 300; ++f) {
    e.Step(1.0f / 60.0f);
    const engine::Vector3 d = t->position() - home;
    if (!(d == engine::Vector3::Zero())) ++moved;
    if (d.Magnitude() < 1e-4f) atHome.push_back(f);
    EXPECT_LE(std::fabs(d.x), 0.2f + 1e-5f);
    EXPECT_LE(std::fabs(d.y), 0.1f + 1e-5f);
    EXPECT_EQ(d.z, 0.0f);
    worst = std::max(worst, d.Magnitude());
  }
  EXPECT_GT(moved, 200);
  EXPECT_GT(worst, 0.05f);
  // Home at the end of every loop, forward or back, and nowhere else.
  ASSERT_GE(atHome.size(), 9u);
  for (size_t i = 1; i < atHome.size(); ++i) EXPECT_EQ(atHome[i] - atHome[i - 1], 30) << i;

  e.RunFor(60.0f);
  EXPECT_EQ(engine::Tween::KillAll(t), 1);  // still running: one endless tween or sequence
  const engine::Vector3 left = t->position();
  e.RunFrames(30);
  EXPECT_EQ(t->position(), left);  // killed without completing: stays where it was
}

INSTANTIATE_TEST_SUITE_P(Forms, DOShakeRepeatDelayTest,
                         ::testing::Values(ShakeCase{"Tween", true}, ShakeCase{"Sequence", false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
