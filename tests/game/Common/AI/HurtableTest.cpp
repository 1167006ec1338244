// Coins striking entities through real contacts: armed once, used up by the first contact of
// any kind unless set to strike again.
#include <gtest/gtest.h>

#include <string>

#include "Common/AI/HitReaction.h"
#include "Common/AI/Hurtable.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using Common::AI::HitReaction;
using Common::AI::Hurtable;

struct StrikeCase {
  const char* name;
  bool armed;
  bool onlyOnce;
  bool landsOnFloorFirst;
  int hits;  // for a coin that strikes again: at least this many (it may bounce back in)
};
void PrintTo(const StrikeCase& c, std::ostream* os) { *os << c.name; }

class HurtableTest : public ::testing::TestWithParam<StrikeCase> {};

// A static entity block stands on a static floor; the coin (a small ball) falls on the block,
// or falls beside it and is then rolled into it.
TEST_P(HurtableTest, TheFirstContactDecidesTheStrike) {
  const StrikeCase c = GetParam();
  engine::Engine e;
  HitReaction* reaction = nullptr;
  Hurtable* hurt = nullptr;
  engine::Rigidbody* body = nullptr;
  {
    engine::ActivationBatch batch;
    engine::GameObject* floor = e.ActiveScene().CreateGameObject("Floor");
    floor->AddComponent<engine::BoxCollider>()->SetSize({4, 0.2f, 4});
    engine::GameObject* entity = e.ActiveScene().CreateGameObject("Entity");
    entity->transform()->SetPosition({0, 0.3f, 0});
    entity->AddComponent<engine::BoxCollider>()->SetSize({0.4f, 0.4f, 0.4f});
    reaction = entity->AddComponent<HitReaction>();
    engine::GameObject* coin = e.ActiveScene().CreateGameObject("Coin");
    coin->transform()->SetPosition(c.landsOnFloorFirst ? engine::Vector3{1, 0.3f, 0} : engine::Vector3{0, 0.8f, 0});
    coin->AddComponent<engine::SphereCollider>()->SetRadius(0.05f);
    body = coin->AddComponent<engine::Rigidbody>();
    hurt = coin->AddComponent<Hurtable>();
    hurt->canHurt = c.armed;
    hurt->canHurtOnlyOnce = c.onlyOnce;
  }
  int hits = 0;
  reaction->onHit.AddListener(&hits, [&hits] { ++hits; });
  e.RunFor(1.0f);
  if (c.landsOnFloorFirst) {
    EXPECT_EQ(hits, 0);
    body->SetVelocity({-3, 0, 0});
    e.RunFor(1.0f);
  }
  if (c.onlyOnce) EXPECT_EQ(hits, c.hits);
  else EXPECT_GE(hits, c.hits);
  EXPECT_EQ(hurt->canHurt, c.armed && !c.onlyOnce);
}

INSTANTIATE_TEST_SUITE_P(Cases, HurtableTest,
                         ::testing::Values(StrikeCase{"ArmedOntoTheEntity", true, true, false, 1},
                                           StrikeCase{"NotArmed", false, true, false, 0},
                                           StrikeCase{"FloorFirstUsesTheStrikeUp", true, true, true, 0},
                                           StrikeCase{"FloorFirstStrikingAgain", true, false, true, 1}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
