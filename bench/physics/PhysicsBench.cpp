// Cost of one fixed physics step (0.02 s, five substeps) with the game's coins (2.5 cm x 2 mm)
// on a walled 60 cm table where 300 coins lie resting (asleep, apart from each other):
//  - 50 coins falling: they are in the air during every measured step (lifted back to 30-50 cm
//    every 8 steps, before any lands).
//  - 50 coins landing: lifted to 5-35 cm every 25 steps, so the measured steps cover their
//    fall, their impacts on the table and on resting coins (which wake up) and the settling.
//  - the 300 resting coins alone.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

constexpr float kHalf = 0.3f;

void MakeBox(engine::Engine& e, const Vector3& centre, const Vector3& size) {
  engine::GameObject* go = e.ActiveScene().CreateGameObject("Box");
  go->transform()->SetPosition(centre);
  go->AddComponent<engine::BoxCollider>()->SetSize(size);
}

engine::Rigidbody* MakeCoin(engine::Engine& e, const Vector3& p, const Quaternion& q) {
  engine::GameObject* go = e.ActiveScene().CreateGameObject("Coin");
  go->transform()->SetPositionAndRotation(p, q);
  auto* shape = go->AddComponent<engine::CylinderCollider>();
  shape->SetRadius(0.0125f);
  shape->SetHeight(0.002f);
  auto* body = go->AddComponent<engine::Rigidbody>();
  body->SetMass(0.0075f);
  body->SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
  return body;
}

// The table, its walls and 300 coins in a loose grid, stepped until all sleep.
void MakeRestingField(engine::Engine& e) {
  MakeBox(e, {0, -0.05f, 0}, {2 * kHalf, 0.1f, 2 * kHalf});
  MakeBox(e, {kHalf + 0.01f, 0.05f, 0}, {0.02f, 0.1f, 2 * kHalf});
  MakeBox(e, {-kHalf - 0.01f, 0.05f, 0}, {0.02f, 0.1f, 2 * kHalf});
  MakeBox(e, {0, 0.05f, kHalf + 0.01f}, {2 * kHalf, 0.1f, 0.02f});
  MakeBox(e, {0, 0.05f, -kHalf - 0.01f}, {2 * kHalf, 0.1f, 0.02f});
  engine::Random::InitState(42);
  for (int i = 0; i < 300; ++i) {
    const float x = -0.27f + 0.03f * static_cast<float>(i % 19) + engine::Random::Range(-0.002f, 0.002f);
    const float z = -0.25f + 0.031f * static_cast<float>(i / 19) + engine::Random::Range(-0.002f, 0.002f);
    MakeCoin(e, {x, 0.00101f, z}, Quaternion::Euler(0, engine::Random::Range(0.0f, 360.0f), 0));
  }
  auto& world = e.GetModule<engine::PhysicsWorld>();
  int steps = 0;
  do {
    e.Step(engine::Time::fixedDeltaTime());
  } while (++steps < 300 && world.AwakeBodyCount() > 0);
}

void Lift(std::vector<engine::Rigidbody*>& coins, float low, float high) {
  for (engine::Rigidbody* c : coins) {
    c->SetPosition({engine::Random::Range(-0.25f, 0.25f), engine::Random::Range(low, high),
                    engine::Random::Range(-0.25f, 0.25f)});
    c->SetRotation(engine::Random::rotation());
    c->SetVelocity(Vector3::Zero());
    c->SetAngularVelocity(Vector3::Zero());
  }
}

void RunWithFallingCoins(benchmark::State& state, int liftEvery, float low, float high) {
  engine::Engine e;
  MakeRestingField(e);
  std::vector<engine::Rigidbody*> coins;
  for (int i = 0; i < 50; ++i) coins.push_back(MakeCoin(e, {0, 1, 0}, Quaternion::Identity()));
  Lift(coins, low, high);
  auto& world = e.GetModule<engine::PhysicsWorld>();
  const float dt = engine::Time::fixedDeltaTime();
  long long awake = 0;
  int step = 0;
  for (auto _ : state) {
    if (++step % liftEvery == 0) {
      state.PauseTiming();
      Lift(coins, low, high);
      state.ResumeTiming();
    }
    e.Step(dt);
    state.PauseTiming();
    awake += world.AwakeBodyCount();
    state.ResumeTiming();
  }
  state.counters["awake"] = benchmark::Counter(static_cast<double>(awake), benchmark::Counter::kAvgIterations);
}

void BM_PhysicsStep_300RestingAnd50FallingCoins(benchmark::State& state) { RunWithFallingCoins(state, 8, 0.3f, 0.5f); }
BENCHMARK(BM_PhysicsStep_300RestingAnd50FallingCoins)->Unit(benchmark::kMillisecond);

void BM_PhysicsStep_300RestingAnd50LandingCoins(benchmark::State& state) { RunWithFallingCoins(state, 25, 0.05f, 0.35f); }
BENCHMARK(BM_PhysicsStep_300RestingAnd50LandingCoins)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_PhysicsStep_300RestingCoins(benchmark::State& state) {
  engine::Engine e;
  MakeRestingField(e);
  const float dt = engine::Time::fixedDeltaTime();
  for (auto _ : state) e.Step(dt);
}
BENCHMARK(BM_PhysicsStep_300RestingCoins)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
