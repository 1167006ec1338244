// A fresh world built and stepped the same way gives the same result, bit for bit.
#include <gtest/gtest.h>

#include <cstdint>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {
namespace {

using engine::Quaternion;
using engine::Vector3;

void Mix(std::uint64_t& h, float f) {
  std::uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  h = (h ^ bits) * 1099511628211ull;  // FNV-1a over the float bits
}

std::uint64_t HashTransforms(engine::Engine& e) {
  std::uint64_t h = 14695981039346656037ull;
  for (const auto& go : e.ActiveScene().objects()) {
    const engine::Transform* t = go->transform();
    const Vector3 p = t->position();
    const Quaternion q = t->rotation();
    for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) Mix(h, f);
  }
  return h;
}

struct Hashes {
  std::uint64_t start;
  std::uint64_t end;
};

// Coins rain onto a walled table with a kinematic pusher, some boxes and balls among them.
Hashes Simulate() {
  engine::Engine e;
  auto box = [&](const Vector3& c, const Vector3& s) {
    engine::GameObject* go = e.ActiveScene().CreateGameObject("Box");
    go->transform()->SetPosition(c);
    go->AddComponent<engine::BoxCollider>()->SetSize(s);
    return go;
  };
  box({0, -0.05f, 0}, {0.5f, 0.1f, 0.5f});
  box({0.26f, 0.05f, 0}, {0.02f, 0.1f, 0.5f});
  box({-0.26f, 0.05f, 0}, {0.02f, 0.1f, 0.5f});
  box({0, 0.05f, 0.26f}, {0.5f, 0.1f, 0.02f});
  auto* pusher = box({0, 0.015f, -0.2f}, {0.5f, 0.03f, 0.1f})->AddComponent<engine::Rigidbody>();
  pusher->SetIsKinematic(true);
  engine::Random::InitState(99);
  for (int i = 0; i < 120; ++i) {
    engine::GameObject* go = e.ActiveScene().CreateGameObject("Coin");
    go->transform()->SetPositionAndRotation({engine::Random::Range(-0.2f, 0.2f), engine::Random::Range(0.02f, 0.4f), engine::Random::Range(-0.1f, 0.2f)},
                                            engine::Random::rotation());
    auto* shape = go->AddComponent<engine::CylinderCollider>();
    shape->SetRadius(0.0125f);
    shape->SetHeight(0.002f);
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->SetMass(0.0075f);
    body->SetAngularVelocity(engine::Random::insideUnitSphere() * 4.0f);
  }
  for (int i = 0; i < 6; ++i) {
    engine::GameObject* go = e.ActiveScene().CreateGameObject("Thing");
    go->transform()->SetPosition({-0.15f + 0.06f * static_cast<float>(i), 0.3f, 0.1f});
    if (i % 2) go->AddComponent<engine::SphereCollider>()->SetRadius(0.02f);
    else go->AddComponent<engine::BoxCollider>()->SetSize({0.03f, 0.03f, 0.03f});
    go->AddComponent<engine::Rigidbody>()->SetMass(0.05f);
  }
  Hashes run{HashTransforms(e), 0};
  const float dt = engine::Time::fixedDeltaTime();
  for (int step = 0; step < 600; ++step) {
    const float z = -0.2f + 0.04f * (1 - std::cos(static_cast<float>(step) * dt * 3.14159265f));
    pusher->MovePosition({0, 0.015f, z});
    e.Step(dt);
  }
  run.end = HashTransforms(e);
  return run;
}

// The end hash of Simulate() as recorded. A change to the solver, the contact handling or the
// step order changes it: then check that the game still plays right and record the new value,
// which the failing test prints (run
//   build/tests/plovinar_engine_tests --gtest_filter='PhysicsDeterminism.*'
// and copy the "recorded hash" it reports).
constexpr std::uint64_t kRecordedEndHash = 0xfc55c3af4013f66bull;

TEST(PhysicsDeterminism, TheRecordedRunGivesTheRecordedHash) {
  const Hashes run = Simulate();
  EXPECT_EQ(run.end, kRecordedEndHash) << "recorded hash: 0x" << std::hex << run.end << "ull";
}

TEST(PhysicsDeterminism, AFreshWorldSteppedTheSameWayGivesTheSameTransforms) {
  const Hashes first = Simulate();
  const Hashes second = Simulate();
  EXPECT_EQ(first.start, second.start);
  EXPECT_NE(first.start, first.end) << "the bodies moved";
  EXPECT_EQ(first.end, second.end) << "600 fixed steps diverged";
}

}  // namespace
}  // namespace physics_test
