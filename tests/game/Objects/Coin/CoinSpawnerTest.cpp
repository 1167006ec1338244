// Coin spawner: spawning from the pool, throwing along the shape, bursts and the idle timer.
#include "Objects/Coin/CoinSpawner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "CoinTestKit.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/pool/Pool.h"

namespace {

using coin_test::CoinScene;
using Objects::Coin::CoinSpawner;

// Runs the spawner one fixed step per frame and reads the outcome from the pool's count, the
// coins' bodies and the spawner's own timer values. Each scene builds its own template, so pool
// counts start at zero. Where a draw matters, the random state is seeded again or the interval's
// two ends are set equal. The idle tests share RunIdle, which notes the frame of each coin and the
// interval that follows it.
TEST(CoinSpawnerTest, SpawnAndEmitThrowsAPooledCoinFromTheShapePoint) {
  CoinScene scene;
  CoinSpawner* spawner = scene.Spawner();
  spawner->transform()->SetEulerAngles({30, 0, 0});  // the box emits along the spawner's up
  int spawned = 0;
  spawner->OnSpawn.AddListener(&spawned, [&spawned] { ++spawned; });

  // Seeding twice with the same number makes the spawner repeat the draws of this direct call, so
  // its result predicts the throw. This holds only while SpawnAndEmit draws nothing before the
  // shape does.
  engine::Random::InitState(5);
  const ShapePointAndDirection expected = spawner->generator()->GeneratePositionAndDirection();
  engine::Random::InitState(5);
  engine::GameObject* coin = spawner->SpawnAndEmit(6.0f);

  EXPECT_EQ(spawned, 1);
  EXPECT_TRUE(engine::Pool::IsSpawned(coin));
  EXPECT_TRUE(engine::Vector3::Approximately(coin->transform()->position(), expected.position));
  EXPECT_TRUE(engine::Vector3::Approximately(coin->GetComponent<engine::Rigidbody>()->velocity(), expected.direction * 6.0f));

  // A coin given back is handed out again: no new object once the pool is warm.
  engine::Pool::Despawn(coin);
  EXPECT_EQ(spawner->SpawnAndEmit(6.0f), coin);
  EXPECT_EQ(engine::Pool::CountAll(*scene.prefab), 1);
}

TEST(CoinSpawnerTest, SpawnLeavesTheCoinWhereTheTemplateIs) {
  CoinScene scene;
  scene.prefab = coin_test::DiscTemplate([](engine::GameObject& root) { root.transform()->SetLocalPosition({1, 2, 3}); });
  CoinSpawner* spawner = scene.Spawner();
  engine::GameObject* coin = spawner->Spawn();
  // The spawner stands at (0, 0.3, 0), so this position can only come from the template: Spawn,
  // unlike SpawnAndEmit, neither places nor throws the coin.
  EXPECT_EQ(coin->transform()->position(), engine::Vector3(1, 2, 3));
  EXPECT_EQ(coin->GetComponent<engine::Rigidbody>()->velocity(), engine::Vector3::Zero());
}

TEST(CoinSpawnerTest, ASpawnerWithoutShapeGetsOne) {
  CoinScene scene;
  // Built by hand because CoinScene::Spawner adds a ShapeGenerator itself. Here nothing but the
  // spawner can have added the one found below.
  engine::GameObject* go = scene.engine.ActiveScene().CreateGameObject("Bare");
  auto* spawner = go->AddComponent<CoinSpawner>();
  ASSERT_NE(spawner->generator(), nullptr);
  EXPECT_EQ(go->GetComponent<ShapeGenerator>(), spawner->generator());
}

TEST(CoinSpawnerTest, SpawnAlotThrowsOneCoinPerPhysicsStepAtSpeedFour) {
  struct Case {
    int count;
    int expected;
  };
  for (const Case c : {Case{0, 0}, Case{-5, 0}, Case{3, 3}}) {
    CoinScene scene;
    engine::Physics::SetGravity(engine::Vector3::Zero());  // keep the throw speed readable
    CoinSpawner* spawner = scene.Spawner();
    std::vector<int> perStep;
    spawner->SpawnAlot(c.count);
    EXPECT_EQ(engine::Pool::CountAll(*scene.prefab), 0) << "nothing before the next physics step";
    for (int i = 0; i < 5; ++i) {
      scene.Step();
      perStep.push_back(engine::Pool::CountAll(*scene.prefab));
    }
    std::vector<int> expected;
    // The running total grows by one per step until the count is reached: a count of 3 gives 1, 2,
    // 3, 3, 3, while 0 and -5 give five zeros.
    for (int i = 1; i <= 5; ++i) expected.push_back(std::min(i, c.expected));
    EXPECT_EQ(perStep, expected) << "count " << c.count;
    // Looks at every object in the scene and skips those without a body, such as the spawner.
    // Without gravity, coins thrown in earlier steps still have their starting velocity.
    for (const auto& go : scene.engine.ActiveScene().objects()) {
      auto* body = go->GetComponent<engine::Rigidbody>();
      if (!body) continue;
      EXPECT_TRUE(engine::Vector3::Approximately(body->velocity(), engine::Vector3(0, 4, 0)));
    }
  }
}

TEST(CoinSpawnerTest, ABurstEndsWithItsSpawner) {
  CoinScene scene;
  CoinSpawner* spawner = scene.Spawner();
  spawner->SpawnAlot(10);
  scene.Steps(2);
  engine::Destroy(spawner->gameObject());
  scene.Steps(5);
  // Two steps threw two of the ten coins. The count stays at 2 over five more steps, so the rest
  // of the burst went with the spawner.
  EXPECT_EQ(engine::Pool::CountAll(*scene.prefab), 2);
}

// Frames (of one fixed step) in which idle coins came, and the interval drawn at each.
struct IdleLog {
  std::vector<int> frames;
  std::vector<float> intervals;
};

// Steps the scene and logs idle coins. The listener captures frame by reference, so it records the
// number of the step being run, counted from 1.
IdleLog RunIdle(CoinScene& scene, CoinSpawner& spawner, int frames) {
  IdleLog log;
  int frame = 0;
  spawner.OnSpawn.AddListener(&log, [&] {
    log.frames.push_back(frame);
    log.intervals.push_back(-1);  // filled after the spawn, once the interval is drawn
  });
  for (frame = 1; frame <= frames; ++frame) {
    const size_t before = log.frames.size();
    scene.Step();
    // A longer list means a coin came in this step. By now the next interval has been drawn, so it
    // replaces the -1 placeholder of that coin.
    if (log.frames.size() > before) log.intervals.back() = spawner.nextSpawnTime();
  }
  // The listener refers to this function's locals, so it must be gone before they are; the spawner
  // lives on and may spawn again.
  spawner.OnSpawn.RemoveListener(&log);
  return log;
}

TEST(CoinSpawnerTest, IdleCoinsComeThreeSecondsAfterTheStartThenAtDrawnIntervals) {
  struct Case {
    float min, max;
  };
  const float dt = engine::Time::fixedDeltaTime();
  // A wide range, a fixed interval, and a range that lies wholly below the first wait of 3 s,
  // which shows that this wait does not depend on the range.
  for (const Case c : {Case{3, 10}, Case{2, 2}, Case{0.5f, 1.5f}}) {
    CoinScene scene;
    CoinSpawner* spawner = scene.Spawner([&](CoinSpawner& s) {
      s.RandomSpawnIntervalMin = c.min;
      s.RandomSpawnIntervalMax = c.max;
    });
    scene.Step();
    spawner->StartRandomGenerate();
    const IdleLog log = RunIdle(scene, *spawner, 3000);  // 60 s
    // Even with the longest interval of 10 s, 60 s leave room for coins near 3, 13, 23, 33, 43 and
    // 53 s.
    ASSERT_GE(log.frames.size(), 4u) << c.min;
    // The timer sums frame times before the coin's frame: 150 frames of 0.02 s reach 3 s (one
    // frame more when the float sum falls just short).
    EXPECT_GE(log.frames[0], 151);
    EXPECT_LE(log.frames[0], 152);
    for (size_t i = 1; i < log.frames.size(); ++i) {
      // The interval drawn when coin i - 1 came decides the gap before coin i, hence the shifted
      // index.
      const float interval = log.intervals[i - 1];
      EXPECT_GE(interval, c.min);
      EXPECT_LE(interval, c.max);
      const float gap = static_cast<float>(log.frames[i] - log.frames[i - 1]) * dt;
      // The coin's own frame adds nothing, so the gap is the interval plus one or two frames.
      EXPECT_GE(gap, interval + dt * 0.99f) << "coin " << i;
      // For an interval of 2 s, which is 100 frames, the coin may come 101 or 102 frames after the
      // last, a gap of 2.02 or 2.04 s. The factors 0.99 and 2.01 leave room for rounding.
      EXPECT_LE(gap, interval + 2.01f * dt) << "coin " << i;
    }
    // With a fixed interval every gap must match the first, give or take the one frame that float
    // rounding can shift.
    if (c.min == c.max) {
      for (size_t i = 2; i < log.frames.size(); ++i)
        EXPECT_NEAR(log.frames[i] - log.frames[i - 1], log.frames[1] - log.frames[0], 1);
    }
  }
}

TEST(CoinSpawnerTest, StopEndsIdleCoinsAndARestartWaitsThreeSecondsAnew) {
  CoinScene scene;
  CoinSpawner* spawner = scene.Spawner([](CoinSpawner& s) { s.RandomSpawnIntervalMin = s.RandomSpawnIntervalMax = 1; });
  // 500 frames are 10 s, far more than the first wait and the 1 s interval together, so a running
  // timer would have shown itself.
  EXPECT_TRUE(RunIdle(scene, *spawner, 500).frames.empty()) << "off at first";

  spawner->StartRandomGenerate();
  // The first coin comes at frame 151 or 152 and the next at least 51 frames later, at 202 or
  // beyond, so 200 frames hold exactly one.
  EXPECT_EQ(RunIdle(scene, *spawner, 200).frames.size(), 1u);
  spawner->StopRandomGenerate();
  const float timer = spawner->timeSinceLastSpawn();
  EXPECT_TRUE(RunIdle(scene, *spawner, 1000).frames.empty());
  EXPECT_EQ(spawner->timeSinceLastSpawn(), timer) << "stopping leaves the timer";
  EXPECT_EQ(spawner->nextSpawnTime(), 1.0f);

  // Starting again (also while on) restarts the first 3 s wait.
  spawner->StartRandomGenerate();
  scene.Steps(100);
  // Called 2 s into the wait. Had the timer run on, the coin would come about 51 frames into the
  // log; a full new wait puts it at 151 or later.
  spawner->StartRandomGenerate();
  const IdleLog log = RunIdle(scene, *spawner, 160);
  ASSERT_EQ(log.frames.size(), 1u);
  EXPECT_GE(log.frames[0], 151);
}

TEST(CoinSpawnerTest, RandomSpawnThrowsACoinAndRestartsTheTimerIdleOrNot) {
  CoinScene scene;
  CoinSpawner* spawner = scene.Spawner([](CoinSpawner& s) { s.RandomSpawnIntervalMin = s.RandomSpawnIntervalMax = 7; });
  // Called without StartRandomGenerate, so the coin, the new interval and the zeroed timer all
  // come from this one call, and generating stays off.
  spawner->RandomSpawn();
  EXPECT_EQ(engine::Pool::CountAll(*scene.prefab), 1);
  EXPECT_EQ(spawner->nextSpawnTime(), 7.0f);
  EXPECT_EQ(spawner->timeSinceLastSpawn(), 0.0f);
  EXPECT_FALSE(spawner->isRandomGenerating());
}

}  // namespace
