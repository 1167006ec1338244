// Entity waves: timing, start and stop, and spawn placement.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "EntityTestKit.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/pool/Pool.h"

namespace {

using entity_test::EntityScene;
using entity_test::kDt;

// Runs frames until `seconds` have passed, noting the time of every frame in which entities
// came out and of every wave start.
struct WaveLog {
  std::vector<double> spawnTimes;
  std::vector<double> waveTimes;
};

WaveLog Watch(EntityScene& scene, TimedRandomPositionEntitySpawner& spawner, float seconds) {
  WaveLog log;
  spawner.OnBeginSpawn.AddListener(&log, [&log] { log.waveTimes.push_back(engine::Time::timeAsDouble()); });
  size_t seen = EntityScene::Out(spawner).size();
  const int frames = static_cast<int>(std::lround(seconds / kDt));
  for (int f = 0; f < frames; ++f) {
    scene.engine.Step(kDt);
    const size_t now = EntityScene::Out(spawner).size();
    for (; seen < now; ++seen) log.spawnTimes.push_back(engine::Time::timeAsDouble());
  }
  spawner.OnBeginSpawn.RemoveListener(&log);
  return log;
}

TEST(TimedRandomPositionEntitySpawnerTest, WavesOfFiveComeAtPointsSixTenthsApartAndEvery123Seconds) {
  EntityScene scene;
  auto* spawner = scene.Spawner([](TimedRandomPositionEntitySpawner& s) { s.autoStartTime = 0.0f; });
  const WaveLog log = Watch(scene, *spawner, 250.0f);

  ASSERT_EQ(log.waveTimes.size(), 3u);
  ASSERT_EQ(log.spawnTimes.size(), 15u);
  const double first = kDt;  // autoStartTime 0: the first frame
  // The clock sums float frame steps: allow its drift, far below a frame.
  constexpr double kTol = 1e-4;
  for (int wave = 0; wave < 3; ++wave) {
    EXPECT_NEAR(log.waveTimes[wave], first + 123.0 * wave, kTol) << "wave " << wave;
    for (int i = 0; i < 5; ++i)
      EXPECT_NEAR(log.spawnTimes[wave * 5 + i], log.waveTimes[wave] + 0.6 * i, kTol) << "wave " << wave << " i " << i;
  }
  // Nothing limits the count; every entity stands at one of the spawn points or walks between
  // them, under the spawner, sharing the spawner's array as its patrol points.
  const auto out = EntityScene::Out(*spawner);
  EXPECT_EQ(out.size(), 15u);
  for (engine::GameObject* e : out)
    EXPECT_EQ(e->GetComponent<Common::AI::PatrolBehavior>()->patrolPoints.get(), spawner->spawnPoints.get());
}

TEST(TimedRandomPositionEntitySpawnerTest, EntitiesStartAtADrawnPointWithoutRotationAndPatrol) {
  EntityScene scene;
  auto* spawner = scene.Spawner([](TimedRandomPositionEntitySpawner& s) { s.entitiesToSpawn = 1; });
  spawner->transform()->SetPosition({100, 0, 0});
  spawner->transform()->SetRotation(engine::Quaternion::Euler({0, 90, 0}));
  scene.engine.Step(kDt);

  engine::Random::InitState(21);
  const int drawn = engine::Random::Range(0, 3);
  engine::Random::InitState(21);
  spawner->StartSpawning();
  const auto out = EntityScene::Out(*spawner);
  ASSERT_EQ(out.size(), 1u);
  engine::Transform* t = out[0]->transform();
  EXPECT_TRUE(engine::Vector3::Approximately(t->position(), (*scene.points_)[static_cast<size_t>(drawn)]->position()));
  EXPECT_GT(std::fabs(engine::Quaternion::Dot(t->rotation(), engine::Quaternion::Identity())), 0.99999f);
  EXPECT_TRUE(out[0]->GetComponent<Common::AI::PatrolBehavior>()->isPatrolling());
}

TEST(TimedRandomPositionEntitySpawnerTest, StartAndStopAreIdempotentAndARestartBeginsAWaveAtOnce) {
  EntityScene scene;
  auto* spawner = scene.Spawner([](TimedRandomPositionEntitySpawner&) {});  // autoStartTime -1
  scene.engine.RunFor(5.0f);
  EXPECT_TRUE(EntityScene::Out(*spawner).empty());  // never by itself

  spawner->StopSpawning();  // idle: nothing
  spawner->StartSpawning();
  spawner->StartSpawning();  // running: nothing
  EXPECT_EQ(EntityScene::Out(*spawner).size(), 1u);
  scene.engine.RunFor(1.0f);
  EXPECT_EQ(EntityScene::Out(*spawner).size(), 2u);

  spawner->StopSpawning();
  EXPECT_FALSE(spawner->isSpawning());
  scene.engine.RunFor(130.0f);
  EXPECT_EQ(EntityScene::Out(*spawner).size(), 2u);  // stopped at once; those out stay out

  int waves = 0;
  spawner->OnBeginSpawn.AddListener(&waves, [&waves] { ++waves; });
  spawner->StartSpawning();
  EXPECT_EQ(waves, 1);
  EXPECT_EQ(EntityScene::Out(*spawner).size(), 3u);
}

TEST(TimedRandomPositionEntitySpawnerTest, WithoutSpawnPointsEntitiesStandAtTheOriginAndComplain) {
  EntityScene scene(std::vector<engine::Vector3>{});
  auto* spawner = scene.Spawner([](TimedRandomPositionEntitySpawner& s) { s.entitiesToSpawn = 1; });
  scene.engine.Step(kDt);
  engine::LogCapture cap;
  spawner->StartSpawning();
  scene.engine.RunFrames(3);
  const auto out = EntityScene::Out(*spawner);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0]->transform()->position(), engine::Vector3::Zero());
  EXPECT_TRUE(cap.Contains("No spawn points assigned!"));
  EXPECT_TRUE(cap.Contains("Patrol points are not set."));
  EXPECT_TRUE(cap.Contains("Unable to find patrol point for " + out[0]->name()));
}

}  // namespace
