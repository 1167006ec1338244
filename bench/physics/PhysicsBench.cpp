// Cost of one fixed physics step (0.02 s, five substeps) with the game's coins (2.5 cm x 2 mm)
// on a walled table where N coins lie resting (asleep, apart from each other in a grid; 300
// unless the row says otherwise):
//  - 50 coins falling: they are in the air during every measured step (lifted back to 30-50 cm
//    every 8 steps, before any lands).
//  - 50 coins landing: lifted to 5-35 cm every 25 steps, so the measured steps cover their
//    fall, their impacts on the table and on resting coins (which wake up) and the settling.
//  - the resting coins alone.
// The landing and resting rows step a plain Bullet world with the same scene alongside and print
// its time and the ratio: the same units, substeps, broadphase, iterations, split impulse and
// bounce threshold, but Bullet's own cylinders with its swept-sphere continuous collision, no
// engine around it, and Bullet's defaults where the project sets its own: warm start with 85 % of
// the last impulse (ours 100 %), no early stop of the iterations (ours at 3 mm/s), islands solved
// in batches (ours one by one), sleep by velocity (0.8 cm/s, 1 rad/s; ours by displacement, with
// sleeping bodies as fixed supports). The ratio does not hang on those defaults: a peer given the
// project's warm start, early stop, island solving and 5 cm/s sleep threshold took as long (ratio
// 0.088 against 0.084 in the same minutes), because its time goes into Bullet's cylinder contacts
// and its coins, jittering on those contacts, never fall asleep (345 of 350 awake). The two worlds
// take turns by cycles of 25 steps (half a second of play), each step timed: in turns of single
// steps each world would start every step from caches the other had just filled (the peer's
// working set is several times ours), which is not how a game steps its one world; turns of a
// fraction of a second still share the machine's load.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "bench/Paired.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

constexpr float kCoinRadius = 0.0125f;
constexpr float kCoinHeight = 0.002f;
constexpr float kCoinMass = 0.0075f;
constexpr int kLanding = 50;

struct Pose {
  Vector3 p;
  Quaternion q;
};
struct Box {
  Vector3 centre;
  Vector3 size;
};

// The table, its walls and the resting coins in a loose grid of 3 x 3.1 cm cells.
struct Field {
  float half = 0.3f;
  std::vector<Box> boxes;
  std::vector<Pose> coins;

  explicit Field(int resting) {
    const int columns = std::max(19, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(resting)))));
    const int rows = (resting + columns - 1) / columns;
    half = std::max(0.3f, 0.5f * std::max(0.03f * static_cast<float>(columns), 0.031f * static_cast<float>(rows)) + 0.015f);
    boxes = {{{0, -0.05f, 0}, {2 * half, 0.1f, 2 * half}},
             {{half + 0.01f, 0.05f, 0}, {0.02f, 0.1f, 2 * half}},
             {{-half - 0.01f, 0.05f, 0}, {0.02f, 0.1f, 2 * half}},
             {{0, 0.05f, half + 0.01f}, {2 * half, 0.1f, 0.02f}},
             {{0, 0.05f, -half - 0.01f}, {2 * half, 0.1f, 0.02f}}};
    engine::Random::InitState(42);
    const float x0 = -0.015f * static_cast<float>(columns - 1);
    const float z0 = -0.0155f * static_cast<float>(rows - 1);
    for (int i = 0; i < resting; ++i) {
      const float x = x0 + 0.03f * static_cast<float>(i % columns) + engine::Random::Range(-0.002f, 0.002f);
      const float z = z0 + 0.031f * static_cast<float>(i / columns) + engine::Random::Range(-0.002f, 0.002f);
      coins.push_back({{x, 0.00101f, z}, Quaternion::Euler(0, engine::Random::Range(0.0f, 360.0f), 0)});
    }
  }

  // New poses for the landing coins: anywhere over the table at low..high.
  std::vector<Pose> Lift(float low, float high) const {
    std::vector<Pose> poses;
    const float spread = half - 0.05f;
    for (int i = 0; i < kLanding; ++i) {
      const float x = engine::Random::Range(-spread, spread);
      const float y = engine::Random::Range(low, high);
      const float z = engine::Random::Range(-spread, spread);
      poses.push_back({{x, y, z}, engine::Random::rotation()});
    }
    return poses;
  }
};

// -------------------------------------------------------------------------------------------------
// [SECTION] The engine's world

struct OurWorld {
  engine::Engine e;
  std::vector<engine::Rigidbody*> landing;

  explicit OurWorld(const Field& f) {
    for (const Box& b : f.boxes) {
      engine::GameObject* go = e.ActiveScene().CreateGameObject("Box");
      go->transform()->SetPosition(b.centre);
      go->AddComponent<engine::BoxCollider>()->SetSize(b.size);
    }
    for (const Pose& c : f.coins) MakeCoin(c);
    auto& world = e.GetModule<engine::PhysicsWorld>();
    int steps = 0;
    do {
      Step();
    } while (++steps < 300 && world.AwakeBodyCount() > 0);
  }
  engine::Rigidbody* MakeCoin(const Pose& pose) {
    engine::GameObject* go = e.ActiveScene().CreateGameObject("Coin");
    go->transform()->SetPositionAndRotation(pose.p, pose.q);
    auto* shape = go->AddComponent<engine::CylinderCollider>();
    shape->SetRadius(kCoinRadius);
    shape->SetHeight(kCoinHeight);
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->SetMass(kCoinMass);
    body->SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
    return body;
  }
  void Place(const std::vector<Pose>& poses) {
    if (landing.empty())
      for (const Pose& p : poses) landing.push_back(MakeCoin(p));
    for (size_t i = 0; i < poses.size(); ++i) {
      engine::Rigidbody* c = landing[i];
      c->SetPosition(poses[i].p);
      c->SetRotation(poses[i].q);
      c->SetVelocity(Vector3::Zero());
      c->SetAngularVelocity(Vector3::Zero());
    }
  }
  void Step() { e.Step(engine::Time::fixedDeltaTime()); }
  int Awake() { return e.GetModule<engine::PhysicsWorld>().AwakeBodyCount(); }
};

// -------------------------------------------------------------------------------------------------
// [SECTION] The plain Bullet peer

struct PlainWorld {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  std::unique_ptr<bt32BitAxisSweep3> broadphase;
  btSequentialImpulseConstraintSolver solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<btRigidBody*> landing;
  btCylinderShape* coinShape = nullptr;

  explicit PlainWorld(const Field& f) {
    using engine::kScale;
    const btScalar extent = engine::PhysicsUnits::worldExtent * kScale;
    broadphase = std::make_unique<bt32BitAxisSweep3>(btVector3(-extent, -extent, -extent), btVector3(extent, extent, extent),
                                                     engine::PhysicsUnits::maxObjects);
    world = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, broadphase.get(), &solver, &config);
    world->setGravity(btVector3(0, -9.81f * kScale, 0));
    world->setForceUpdateAllAabbs(false);
    btContactSolverInfo& si = world->getSolverInfo();
    si.m_numIterations = engine::PhysicsUnits::solverIterations;
    si.m_splitImpulse = 1;
    si.m_splitImpulsePenetrationThreshold = 0;
    si.m_erp2 = btScalar(0.8);
    si.m_restitutionVelocityThreshold = engine::PhysicsUnits::bounceThreshold * kScale;
    for (const Box& b : f.boxes) {
      auto shape = std::make_unique<btBoxShape>(engine::ToBullet(b.size) * (kScale / 2));
      Add(shape.get(), 0, {b.centre, Quaternion::Identity()});
      shapes.push_back(std::move(shape));
    }
    auto coin = std::make_unique<btCylinderShape>(btVector3(kCoinRadius, kCoinHeight / 2, kCoinRadius) * kScale);
    coinShape = coin.get();
    shapes.push_back(std::move(coin));
    for (const Pose& c : f.coins) MakeCoin(c);
    int steps = 0;
    do {
      Step();
    } while (++steps < 300 && Awake() > 0);
  }
  btRigidBody* Add(btCollisionShape* shape, btScalar mass, const Pose& pose) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = engine::ToBulletPose(pose.p, pose.q);
    info.m_friction = 0.6f;
    info.m_angularDamping = engine::DampingFor(0.05f, engine::Time::fixedDeltaTime());
    bodies.push_back(std::make_unique<btRigidBody>(info));
    world->addRigidBody(bodies.back().get());
    return bodies.back().get();
  }
  btRigidBody* MakeCoin(const Pose& pose) {
    btRigidBody* b = Add(coinShape, kCoinMass, pose);
    b->setCcdMotionThreshold(kCoinHeight / 2 * engine::kScale);
    b->setCcdSweptSphereRadius(kCoinHeight / 2 * engine::kScale);
    return b;
  }
  void Place(const std::vector<Pose>& poses) {
    if (landing.empty())
      for (const Pose& p : poses) landing.push_back(MakeCoin(p));
    for (size_t i = 0; i < poses.size(); ++i) {
      btRigidBody* b = landing[i];
      const btTransform pose = engine::ToBulletPose(poses[i].p, poses[i].q);
      b->setCenterOfMassTransform(pose);
      b->setInterpolationWorldTransform(pose);
      b->setLinearVelocity(btVector3(0, 0, 0));
      b->setAngularVelocity(btVector3(0, 0, 0));
      b->activate(true);
      world->updateSingleAabb(b);
    }
  }
  void Step() {
    const int n = engine::PhysicsWorld::SubstepCount(engine::Time::fixedDeltaTime());
    const btScalar h = engine::Time::fixedDeltaTime() / static_cast<btScalar>(n);
    for (int k = 0; k < n; ++k) world->stepSimulation(h, 0, h);
  }
  // Bullet's own velocity test keeps these coins jittering awake on the table; a resting world
  // is one whose coins sleep, so they are put to sleep where they lie.
  void Sleep() {
    for (const auto& b : bodies)
      if (b->getInvMass() > 0) {
        b->setLinearVelocity(btVector3(0, 0, 0));
        b->setAngularVelocity(btVector3(0, 0, 0));
        b->setActivationState(ISLAND_SLEEPING);
      }
  }
  int Awake() const {
    int n = 0;
    for (const auto& b : bodies) n += b->getInvMass() > 0 && b->isActive();
    return n;
  }
};

// -------------------------------------------------------------------------------------------------
// [SECTION] Benchmarks

constexpr int kCycle = 25;  // steps per turn of each world, and between two lifts

// Steps the peer as often as ours has stepped since its last turn, each step timed apart
// (`after`, untimed, follows each step).
template <class Step, class After>
void PeerTurn(bench::Paired& pair, int& pending, Step&& step, After&& after) {
  for (; pending > 0; --pending) {
    pair.Peer(step);
    after();
  }
}

void RunWithFallingCoins(benchmark::State& state, int liftEvery, float low, float high) {
  const Field field(300);
  OurWorld ours(field);
  ours.Place(field.Lift(low, high));
  long long awake = 0;
  int step = 0;
  for (auto _ : state) {
    if (++step % liftEvery == 0) {
      state.PauseTiming();
      ours.Place(field.Lift(low, high));
      state.ResumeTiming();
    }
    ours.Step();
    state.PauseTiming();
    awake += ours.Awake();
    state.ResumeTiming();
  }
  state.counters["awake"] = benchmark::Counter(static_cast<double>(awake), benchmark::Counter::kAvgIterations);
}

void BM_PhysicsStep_300RestingAnd50FallingCoins(benchmark::State& state) { RunWithFallingCoins(state, 8, 0.3f, 0.5f); }
BENCHMARK(BM_PhysicsStep_300RestingAnd50FallingCoins)->Unit(benchmark::kMillisecond);

// The headline row (300 resting coins) first, then the scaling rows.
void CoinCounts(benchmark::internal::Benchmark* b) {
  for (int n : {300, 100, 200, 400, 800}) b->Arg(n);
}

// 50 coins landing on N resting ones, both worlds given the same lifts.
void BM_PhysicsStep_LandingCoins(benchmark::State& state) {
  const Field field(static_cast<int>(state.range(0)));
  OurWorld ours(field);
  PlainWorld peer(field);
  auto lift = [&] {
    const std::vector<Pose> poses = field.Lift(0.05f, 0.35f);
    ours.Place(poses);
    peer.Place(poses);
  };
  lift();
  bench::Paired pair;
  long long awake = 0, peerAwake = 0;
  int pending = 0;
  const auto peerStep = [&] { peer.Step(); };
  const auto countPeer = [&] { peerAwake += peer.Awake(); };
  for (auto _ : state) {
    pair.Ours(state, [&] { ours.Step(); });
    awake += ours.Awake();
    if (++pending == kCycle) {
      PeerTurn(pair, pending, peerStep, countPeer);
      lift();
    }
  }
  PeerTurn(pair, pending, peerStep, countPeer);
  pair.Report(state);
  state.counters["awake"] = benchmark::Counter(static_cast<double>(awake), benchmark::Counter::kAvgIterations);
  state.counters["peer_awake"] = benchmark::Counter(static_cast<double>(peerAwake), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsStep_LandingCoins)
    ->ArgName("resting")
    ->Apply(CoinCounts)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// N resting coins only; the peer's coins sleep too.
void BM_PhysicsStep_RestingCoins(benchmark::State& state) {
  const Field field(static_cast<int>(state.range(0)));
  OurWorld ours(field);
  PlainWorld peer(field);
  peer.Sleep();
  if (ours.Awake() > 0 || peer.Awake() > 0) {
    state.SkipWithError("the resting coins did not fall asleep");
    return;
  }
  bench::Paired pair;
  int pending = 0;
  const auto peerStep = [&] { peer.Step(); };
  for (auto _ : state) {
    pair.Ours(state, [&] { ours.Step(); });
    if (++pending == kCycle) PeerTurn(pair, pending, peerStep, [] {});
  }
  PeerTurn(pair, pending, peerStep, [] {});
  pair.Report(state);
}
BENCHMARK(BM_PhysicsStep_RestingCoins)
    ->ArgName("coins")
    ->Apply(CoinCounts)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
