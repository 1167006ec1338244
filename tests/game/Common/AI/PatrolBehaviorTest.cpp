// Patrol: pace, arrival and waiting, the draw of the next point, and too few points.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "EntityTestKit.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace {

using Common::AI::PatrolBehavior;
using entity_test::EntityScene;
using entity_test::kDt;

struct Walker {
  explicit Walker(EntityScene& scene, engine::Vector3 at = engine::Vector3::Zero()) {
    go = scene.engine.ActiveScene().CreateGameObject("Walker");
    go->transform()->SetPosition(at);
    patrol = go->AddComponent<PatrolBehavior>();
    patrol->patrolPoints = scene.points_;
    patrol->onPointReached.AddListener(this, [this] { events += "reached@" + std::to_string(engine::Time::frameCount()) + " "; });
    patrol->onWaitTimeEnd.AddListener(this, [this] { events += "waited@" + std::to_string(engine::Time::frameCount()) + " "; });
  }
  engine::GameObject* go;
  PatrolBehavior* patrol;
  std::string events;
};

TEST(PatrolBehaviorTest, AdvancesOnEverySecondFrameAtMoveSpeedAndFacesItsTarget) {
  EntityScene scene({{0, 0, 10}});
  Walker w(scene);
  w.patrol->StartWork();
  scene.engine.Step(kDt);  // the target is taken at once, the first step in the first frame
  const engine::Vector3 start = w.go->transform()->position();
  scene.engine.RunFrames(120);
  // 60 steps of 3 * (1/60): 1.5 units per second.
  EXPECT_NEAR(engine::Vector3::Distance(start, w.go->transform()->position()), 3.0f, 1e-3f);
  EXPECT_GT(engine::Vector3::Dot(w.go->transform()->forward(), engine::Vector3::Forward()), 0.99f);
}

TEST(PatrolBehaviorTest, AtAPointItWaitsThenPicksAnotherPoint) {
  EntityScene scene({{0, 0, 0.05f}, {0, 0, 5}});
  Walker w(scene, {0, 0, 0});
  // The first draw from two points, nothing current yet: force point 0 by drawing until it comes.
  int seed = 0;
  for (;; ++seed) {
    engine::Random::InitState(static_cast<std::uint32_t>(seed));
    if (engine::Random::Range(0, 2) == 0) break;
  }
  engine::Random::InitState(static_cast<std::uint32_t>(seed));
  w.patrol->StartWork();  // takes point 0, 0.05 away
  const int f0 = engine::Time::frameCount();
  scene.engine.RunFrames(1);
  EXPECT_EQ(w.events, "reached@" + std::to_string(f0 + 1) + " ");
  scene.engine.RunFrames(120);
  // waitTime 2 s = 120 frames after arrival; then the other point.
  EXPECT_EQ(w.events, "reached@" + std::to_string(f0 + 1) + " waited@" + std::to_string(f0 + 121) + " ");
  EXPECT_TRUE(w.patrol->currentTarget() == (*scene.points_)[1]);
  EXPECT_EQ(w.go->transform()->position(), engine::Vector3::Zero());  // stood still while waiting
}

TEST(PatrolBehaviorTest, TheNextPointIsDrawnUniformlyAmongTheOthers) {
  EntityScene scene({{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}});
  Walker w(scene);
  engine::Random::InitState(3);
  std::map<std::pair<int, int>, int> moves;
  auto index = [&](const engine::Ref<engine::Transform>& t) {
    for (size_t i = 0; i < scene.points_->size(); ++i)
      if ((*scene.points_)[i] == t) return static_cast<int>(i);
    return -1;
  };
  w.patrol->SetRandomTarget();
  constexpr int kDraws = 12000;
  for (int n = 0; n < kDraws; ++n) {
    const int from = index(w.patrol->currentTarget());
    w.patrol->SetRandomTarget();
    ++moves[{from, index(w.patrol->currentTarget())}];
  }
  EXPECT_EQ(moves.size(), 12u);  // every ordered pair of different points, never the same one
  for (const auto& [pair, count] : moves) {
    EXPECT_NE(pair.first, pair.second);
    EXPECT_NEAR(count, kDraws / 12, kDraws / 12 / 5) << pair.first << "->" << pair.second;
  }
}

TEST(PatrolBehaviorTest, ASinglePointIsReachedWaitedAtAndTakenAgain) {
  EntityScene scene({{0, 0, 0}});
  Walker w(scene);
  engine::LogCapture cap;
  w.patrol->StartWork();
  scene.engine.RunFrames(121);  // reached in the first frame, then 2 s of waiting
  EXPECT_EQ(cap.Texts(), (std::vector<std::string>{"Unable to find patrol point for Walker"}));
  EXPECT_TRUE(w.patrol->currentTarget() == nullptr);
  scene.engine.RunFrames(1);  // the same point again
  EXPECT_TRUE(w.patrol->currentTarget() == (*scene.points_)[0]);
}

TEST(PatrolBehaviorTest, StopWorkEndsTheRoutineAndStartWorkOnlyOnce) {
  EntityScene scene({{0, 0, 10}});
  Walker w(scene);
  w.patrol->StopWork();  // not patrolling: nothing
  w.patrol->StartWork();
  w.patrol->StartWork();
  scene.engine.RunFrames(10);
  const float once = w.go->transform()->position().z;
  EXPECT_NEAR(once, 5 * 3.0f / 60.0f, 1e-4f);  // one routine: five steps in ten frames
  w.patrol->StopWork();
  scene.engine.RunFrames(10);
  EXPECT_EQ(w.go->transform()->position().z, once);
}

}  // namespace
