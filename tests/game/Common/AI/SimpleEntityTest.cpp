// Entities under strikes: the patrol pause, damage and death, leaving the field, and patrolling
// again after a re-spawn.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "EntityTestKit.h"
#include "engine/core/Log.h"
#include "engine/pool/Pool.h"

namespace {

using Common::AI::HealthManager;
using Common::AI::HitReaction;
using Common::AI::PatrolBehavior;
using entity_test::EntityScene;
using entity_test::kDt;

class SimpleEntityTest : public ::testing::Test {
 protected:
  // One entity out of the pool at the origin, patrolling toward a point 10 units away.
  void SetUp() override {
    entity = engine::Pool::Spawn(scene.prefab, engine::Vector3::Zero(), engine::Quaternion::Identity());
    patrol = entity->GetComponent<PatrolBehavior>();
    health = entity->GetComponent<HealthManager>();
    hit = entity->GetComponent<HitReaction>();
    patrol->patrolPoints = scene.points_;
    patrol->StartWork();
    health->onTakeDamage.AddListener(this, [this] { ++damaged; });
    health->onDie.AddListener(this, [this] { ++died; });
    Run(0.5f);  // walking by now
  }
  void Run(float seconds) { scene.engine.RunFor(seconds, kDt); }
  // Ten strikes, one every 0.1 s: one death, and the entity leaves the field a second later.
  void StrikeToDeathAndLeave();
  engine::Vector3 Where() const { return entity->transform()->position(); }
  // A coin's strike: the hit event itself.
  void Strike() { hit->onHit.Invoke(); }

  EntityScene scene;
  engine::GameObject* entity = nullptr;
  PatrolBehavior* patrol = nullptr;
  HealthManager* health = nullptr;
  HitReaction* hit = nullptr;
  int damaged = 0;
  int died = 0;
};

TEST_F(SimpleEntityTest, AStrikePausesThePatrolUntilHalfASecondAfterTheLatestStrike) {
  const engine::Ref<engine::Transform> target = patrol->currentTarget();
  ASSERT_TRUE(target);
  const engine::Vector3 before = Where();
  Strike();
  EXPECT_EQ(health->currentHealth, 90);
  Run(0.3f);
  EXPECT_EQ(Where(), before);
  Strike();  // 0.3 s later: the pause now ends 0.5 s after this one
  scene.engine.RunFrames(29);
  EXPECT_EQ(Where(), before);
  EXPECT_FALSE(patrol->isPatrolling());
  scene.engine.RunFrames(1);  // 0.5 s after the second strike
  EXPECT_TRUE(patrol->isPatrolling());
  EXPECT_NE(Where(), before);
  EXPECT_TRUE(patrol->currentTarget() == target);  // on toward the same point
  EXPECT_EQ(damaged, 2);
}

TEST_F(SimpleEntityTest, TenStrikesKillOnceAndTheEntityLeavesOneSecondLater) { StrikeToDeathAndLeave(); }

// The same under shuffled update orders: patrol, health, hit reaction and the pool's delayed
// despawn must not depend on the order their components were made in.
class SimpleEntityShuffledTest : public SimpleEntityTest, public ::testing::WithParamInterface<std::uint32_t> {
 protected:
  void SetUp() override {
    scene.engine.SetUpdateOrder(engine::Engine::UpdateOrder::Shuffled, GetParam());
    SimpleEntityTest::SetUp();
  }
};

TEST_P(SimpleEntityShuffledTest, TenStrikesKillOnceAndTheEntityLeavesOneSecondLater) { StrikeToDeathAndLeave(); }

INSTANTIATE_TEST_SUITE_P(Seeds, SimpleEntityShuffledTest, ::testing::Values(1u, 2u, 3u));

void SimpleEntityTest::StrikeToDeathAndLeave() {
  for (int i = 0; i < 10; ++i) {
    Strike();
    Run(0.1f);
  }
  // The tenth strike came 0.1 s ago.
  EXPECT_EQ(damaged, 10);
  EXPECT_EQ(died, 1);
  EXPECT_EQ(health->currentHealth, 0);
  Strike();  // dead: no damage, no second death
  EXPECT_EQ(damaged, 10);
  EXPECT_EQ(died, 1);
  EXPECT_EQ(health->currentHealth, 0);

  scene.engine.RunFrames(53);  // 59 frames after the tenth strike
  EXPECT_TRUE(engine::Pool::IsSpawned(entity));
  scene.engine.RunFrames(1);
  EXPECT_FALSE(engine::Pool::IsSpawned(entity));
  EXPECT_FALSE(entity->activeSelf());
}

// The killing strike (and any strike shortly before the entity leaves) schedules a resume; the
// despawn cancels it and stops the patrol, so the next spawn of the same instance walks again.
struct RespawnCase {
  const char* name;
  float lastStrikeAfterDeath;  // < 0: none
};
void PrintTo(const RespawnCase& c, std::ostream* os) { *os << c.name; }

class SimpleEntityRespawnTest : public SimpleEntityTest, public ::testing::WithParamInterface<RespawnCase> {};

TEST_P(SimpleEntityRespawnTest, ARespawnedEntityPatrolsAgain) {
  for (int i = 0; i < 10; ++i) Strike();
  float left = 1.0f;
  if (GetParam().lastStrikeAfterDeath >= 0.0f) {
    Run(GetParam().lastStrikeAfterDeath);
    left -= GetParam().lastStrikeAfterDeath;
    Strike();  // its resume is still pending when the entity leaves
  }
  Run(left + 0.05f);
  ASSERT_FALSE(engine::Pool::IsSpawned(entity));
  EXPECT_FALSE(patrol->isPatrolling());
  {
    engine::LogCapture cap;
    Run(1.0f);  // nothing wakes in the pool
    EXPECT_TRUE(cap.Texts(engine::LogLevel::Error).empty());
    EXPECT_FALSE(patrol->isPatrolling());
  }

  engine::GameObject* again = engine::Pool::Spawn(scene.prefab, engine::Vector3::Zero(), engine::Quaternion::Identity());
  ASSERT_EQ(again, entity);  // the same instance, back from the pool
  EXPECT_EQ(health->currentHealth, 100);
  patrol->StartWork();
  EXPECT_TRUE(patrol->isPatrolling());
  Run(0.5f);
  EXPECT_GT(engine::Vector3::Distance(Where(), engine::Vector3::Zero()), 0.5f);
  Strike();
  EXPECT_EQ(damaged, 11);  // health restored: strikes count again
}

INSTANTIATE_TEST_SUITE_P(Cases, SimpleEntityRespawnTest,
                         ::testing::Values(RespawnCase{"KilledOnly", -1.0f}, RespawnCase{"StruckJustBeforeLeaving", 0.8f}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(SimpleEntityPartsTest, AnEntityMissingAPartLogsAndIgnoresStrikes) {
  EntityScene scene;
  auto prefab = std::make_shared<engine::Prefab>("Partial", [](engine::GameObject& root) {
    root.AddComponent<PatrolBehavior>();
    root.AddComponent<HitReaction>();
    root.AddComponent<Common::AI::Entity::SimpleEntity>();
  });
  engine::LogCapture cap;
  engine::GameObject* e = engine::Pool::Spawn(*prefab, engine::Vector3::Zero(), engine::Quaternion::Identity());
  scene.engine.Step(kDt);
  EXPECT_TRUE(cap.Contains("Missing PatrolBehavior, HealthManager, or HitReaction component."));
  e->GetComponent<PatrolBehavior>()->patrolPoints = scene.points_;
  e->GetComponent<PatrolBehavior>()->StartWork();
  e->GetComponent<HitReaction>()->onHit.Invoke();
  EXPECT_TRUE(e->GetComponent<PatrolBehavior>()->isPatrolling());
}

}  // namespace
