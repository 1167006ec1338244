// The endless body move: its target, the path there and back, and when its events fire in
// each of its two forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Common/DOMoveRepeatDelay.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"

namespace {

struct MoveCase {
  const char* name;
  bool isLocal;
  bool isDelayOnlyFirstTime;
  engine::Vector3 target;
  const char* events;  // after two full loops there and back
};
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class DOMoveRepeatDelayTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(DOMoveRepeatDelayTest, MovesTheBodyToItsTargetAndBackForever) {
  const MoveCase c = GetParam();
  engine::Engine e;
  const engine::Vector3 home{0, 1, 0};
  DOMoveRepeatDelay* mover = nullptr;
  std::string events;
  {
    engine::ActivationBatch batch;
    engine::GameObject* go = e.ActiveScene().CreateGameObject("Pusher");
    go->transform()->SetPosition(home);
    go->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
    go->transform()->SetLocalScale({2, 2, 2});
    go->AddComponent<engine::BoxCollider>();
    go->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    mover = go->AddComponent<DOMoveRepeatDelay>();
    mover->delay = 0.25f;
    mover->duration = 0.5f;
    mover->zOffset = 1.5f;
    mover->isLocal = c.isLocal;
    mover->isDelayOnlyFirstTime = c.isDelayOnlyFirstTime;
    mover->onStartMove.AddListener(&events, [&events] { events += "start "; });
    mover->onEndMove.AddListener(&events, [&events] { events += "end "; });
  }
  e.Step(1.0f / 60.0f);
  EXPECT_TRUE(engine::Vector3::Approximately(mover->targetPosition, c.target))
      << mover->targetPosition.x << " " << mover->targetPosition.y << " " << mover->targetPosition.z;

  engine::Transform* t = mover->transform();
  float nearTarget = 1e9f;
  float offLine = 0.0f;
  const engine::Vector3 dir = (c.target - home).Normalized();
  // Started at 1/60 s: 0.25 s of delay, then 1 s per trip there and back: home again at 1.27 s
  // and 2.27 s.
  for (int f = 0; f < 140; ++f) {
    e.Step(1.0f / 60.0f);
    const engine::Vector3 p = t->position();
    nearTarget = std::min(nearTarget, engine::Vector3::Distance(p, c.target));
    const engine::Vector3 rel = p - home;
    offLine = std::max(offLine, (rel - dir * engine::Vector3::Dot(rel, dir)).Magnitude());
  }
  EXPECT_EQ(events, c.events);
  EXPECT_LT(nearTarget, 0.02f);
  EXPECT_LT(offLine, 1e-3f);
  EXPECT_LT(engine::Vector3::Distance(t->position(), home), 0.3f);  // just back, leaving again

  e.RunFor(30.0f);
  EXPECT_EQ(engine::Tween::KillAll(t->gameObject()->GetComponent<engine::Rigidbody>()), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, DOMoveRepeatDelayTest,
    ::testing::Values(
        // Local: 1.5 along the object's forward (turned to +x), scaled by 2.
        MoveCase{"LocalTween", true, true, {3, 1, 0}, "start end end "},
        MoveCase{"WorldTween", false, true, {0, 1, 1.5f}, "start end end "},
        // The sequence's callback at its time 0 runs at the start and at each return.
        MoveCase{"LocalSequence", true, false, {3, 1, 0}, "start end start end start "}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
