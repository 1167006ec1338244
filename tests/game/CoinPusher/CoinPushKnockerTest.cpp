// The coin pusher's input smoothing and launcher: sliding and aiming by the stick's x only, the
// aim angle along the rail, charging (aim distance, elevation, cursor, preview after 0.2 s), the
// shot (a pooled coin from the launch point that lands on the aim point), the may-shoot test's
// refusals, a ray that finds no table, and handlers that cannot outlive the launcher.
#include "CoinPusher/CoinPushKnocker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CoinPusher/CoinPusherInputs.h"
#include "engine/core/ActivationBatch.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputInjector.h"
#include "engine/math/Mathf.h"
#include "engine/math/Projectile.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Gizmos.h"
#include "game/Objects/Coin/CoinTestKit.h"

namespace {

using CoinPusher::CoinPusherInputs;
using engine::Vector2;
using engine::Vector3;

constexpr float kDt = 1.0f / 60.0f;
constexpr int kTableLayer = 9;

// ---------------------------------------------------------------------------------------------
// [SECTION] Input smoothing
// ---------------------------------------------------------------------------------------------

class InputsTest : public ::testing::Test {
 protected:
  // The smoothed value after each of `frames` frames in which the stick reports `raw` (or
  // nothing, when report is false).
  std::vector<Vector2> Run(int frames, Vector2 raw, bool report = true) {
    std::vector<Vector2> out;
    for (int i = 0; i < frames; ++i) {
      engine.Step(kDt);
      if (report) inputs->FillMovementInputs(raw);
      inputs->Inputs();
      out.push_back(inputs->GetSmoothedInput());
    }
    return out;
  }
  engine::Engine engine;
  CoinPusherInputs* inputs = engine.ActiveScene().CreateGameObject("Inputs")->AddComponent<CoinPusherInputs>();
};

TEST_F(InputsTest, FollowsTheStickCloselyAndFallsBackToZeroWithoutReports) {
  const Vector2 stick{0.8f, -0.6f};
  std::vector<Vector2> held = Run(6, stick);
  EXPECT_LT(Vector2::Distance(held.back(), stick), 1e-3f);
  // Much closer than a smoothing from the previous result towards the stick would be.
  Vector2 other, velocity;
  other = Vector2::SmoothDamp(other, stick, velocity, CoinPusherInputs::kInputSmoothTime, engine::Mathf::Infinity, kDt);
  EXPECT_LT(Vector2::Distance(held.front(), stick), 0.5f * Vector2::Distance(other, stick));
  // A frame without a report smooths towards zero, and it settles there.
  std::vector<Vector2> released = Run(6, {}, false);
  EXPECT_LT(released.front().Magnitude(), 0.5f * stick.Magnitude());
  EXPECT_LT(released.back().Magnitude(), 1e-3f);
}

TEST_F(InputsTest, SimulateReadsTheAxesAndFire1PressBeforeRelease) {
  std::vector<std::string> events;
  inputs->onChargeButtonPressedFirstTime.AddKeyed(this, [&events] { events.push_back("pressed"); });
  inputs->onChargeButtonReleasedFistTime.AddKeyed(this, [&events] { events.push_back("released"); });
  inputs->onChargeButtonPressing.AddKeyed(this, [&events] { events.push_back("pressing"); });
  inputs->simulate = true;
  engine::InputInjector::SetAxis("Horizontal", 1.0f);
  engine::InputInjector::ButtonDown("Fire1");
  engine::InputInjector::ButtonUp("Fire1");  // both in the same frame
  std::vector<Vector2> values = Run(8, {}, false);
  EXPECT_EQ(events, (std::vector<std::string>{"pressed", "released"}));
  EXPECT_NEAR(values.back().x, 1.0f, 1e-3f);
  EXPECT_NEAR(values.back().y, 0.0f, 1e-6f);
  // The on-screen notifications reach the same subscribers, in order.
  events.clear();
  inputs->ChargeButtonPressed();
  inputs->ChargeButtonPressing();
  inputs->ChargeButtonReleased();
  EXPECT_EQ(events, (std::vector<std::string>{"pressed", "pressing", "released"}));
}

// ---------------------------------------------------------------------------------------------
// [SECTION] The launcher
// ---------------------------------------------------------------------------------------------

// A wide table with its top at y = 0, a rail 1 m above it holding the carriage, the shooter on
// the carriage, the launch point 0.5 m above the shooter, the cursor, the preview and a coin
// spawner; the launcher with its authored defaults.
class LauncherTest : public ::testing::Test {
 protected:
  LauncherTest() {
    engine::Random::InitState(7);
    engine::ActivationBatch batch;
    engine::Scene& s = engine.ActiveScene();
    engine::GameObject* table = s.CreateGameObject("Table");
    table->SetLayer(kTableLayer);
    table->transform()->SetPosition({0, -0.5f, 0});
    table->AddComponent<engine::BoxCollider>()->SetSize({100, 1, 100});
    engine::GameObject* rail = s.CreateGameObject("Rail");
    rail->transform()->SetPosition({0, 1, 0});
    carriage = s.CreateGameObject("Carriage", rail->transform())->transform();
    shooter = s.CreateGameObject("Shooter", carriage)->transform();
    engine::Transform* launch = s.CreateGameObject("LaunchPoint", shooter)->transform();
    launch->SetLocalPosition({0, 0.5f, 0});
    engine::GameObject* cursor = s.CreateGameObject("Cursor");
    cursor->SetActive(false);
    preview = s.CreateGameObject("Trajectory")->AddComponent<engine::TrajectoryPreview>();
    preview->SetEnabled(false);
    spawner = s.CreateGameObject("Spawner")->AddComponent<Objects::Coin::CoinSpawner>();
    spawner->prefab = coinTemplate;
    spawner->OnSpawn.AddListener(this, [this] { ++spawned; });
    inputs = s.CreateGameObject("Inputs")->AddComponent<CoinPusherInputs>();

    launcher = s.CreateGameObject("Launcher")->AddComponent<CoinPushKnocker>();
    launcher->moveTransform = carriage;
    launcher->shooterTransform = shooter;
    launcher->worldCursor = cursor->transform();
    launcher->targetLayer = 1 << kTableLayer;
    launcher->Spawner = spawner;
    launcher->trajectory = preview;
    launcher->launchPoint = launch;
    launcher->input = inputs;
    launcher->IsCoinSufficientToShoot = [this] { return allowed; };
    launcher->OnCoinInSufficientToShoot.AddListener(this, [this] { ++refused; });
    launcher->OnShootSuccess.AddListener(this, [this] { ++shots; });
  }

  // Frames in which the stick reports `stick` before the launcher reads it.
  void Frames(int n, Vector2 stick = {}) {
    for (int i = 0; i < n; ++i) {
      inputs->FillMovementInputs(stick);
      engine.Step(kDt);
    }
  }
  // The pooled coins out of the pool.
  std::vector<engine::Rigidbody*> LiveCoins() {
    std::vector<engine::Rigidbody*> out;
    for (auto* body : engine::FindObjectsOfType<engine::Rigidbody>())
      if (body->gameObject()->activeInHierarchy()) out.push_back(body);
    return out;
  }

  std::shared_ptr<engine::Prefab> coinTemplate = coin_test::DiscTemplate();
  engine::Engine engine;
  engine::Transform* carriage = nullptr;
  engine::Transform* shooter = nullptr;
  engine::TrajectoryPreview* preview = nullptr;
  Objects::Coin::CoinSpawner* spawner = nullptr;
  CoinPusherInputs* inputs = nullptr;
  CoinPushKnocker* launcher = nullptr;
  bool allowed = true;
  int refused = 0, shots = 0, spawned = 0;
};

TEST_F(LauncherTest, TheStickSlidesTheCarriageWithinTheRailAndOnlyItsXCounts) {
  Frames(30, {0, 1});  // up only: nothing moves or turns
  EXPECT_EQ(carriage->localPosition(), Vector3::Zero());
  EXPECT_EQ(shooter->rotation(), engine::Quaternion::Identity());
  Frames(30, {1, 0});  // right at full stick, 5 m/s for half a second
  const float x = carriage->localPosition().x;
  EXPECT_GT(x, 2.3f);
  EXPECT_LE(x, 2.5f);
  EXPECT_EQ(carriage->localPosition().y, 0.0f);
  Frames(120, {1, 1});  // to the limit, and no further
  EXPECT_EQ(carriage->localPosition(), Vector3(5, 0, 0));
  Frames(240, {-1, 0});
  EXPECT_EQ(carriage->localPosition(), Vector3(-5, 0, 0));
}

TEST_F(LauncherTest, TheAimAngleFollowsThePlaceOnTheRail) {
  struct Case {
    float x, angle;
    float min = -5, max = 5;
  };
  const Case cases[] = {{0, 0}, {-5, -90}, {5, 90}, {2.5f, 45}, {-9, -90}, {3, -90, 3, 3} /* equal limits */};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "x " << c.x);
    launcher->minXLimit = c.min;
    launcher->maxXLimit = c.max;
    carriage->SetLocalPosition({c.x, 0, 0});
    EXPECT_FLOAT_EQ(launcher->GetLocalXAngle(), c.angle);
  }
  // The shooter turns towards the aim at 180 degrees a second and then holds it exactly.
  launcher->minXLimit = -5;
  launcher->maxXLimit = 5;
  carriage->SetLocalPosition({5, 0, 0});
  Frames(15);  // a quarter second: 45 degrees
  EXPECT_NEAR(engine::Quaternion::Angle(shooter->rotation(), engine::Quaternion::Identity()), 45.0f, 0.5f);
  Frames(20);
  EXPECT_NEAR(Vector3::Distance(shooter->forward(), Vector3::Right()), 0.0f, 1e-5f);
}

TEST_F(LauncherTest, ChargingAimsFurtherAndSteeperAndShowsThePreviewAfterAFifthOfASecond) {
  inputs->ChargeButtonPressed();
  EXPECT_TRUE(launcher->isChargingShot);
  EXPECT_TRUE(launcher->worldCursor->gameObject()->activeSelf());
  Frames(6);  // 0.1 s: no preview yet
  EXPECT_FALSE(preview->enabled());
  Frames(84);  // 1.5 s in all
  EXPECT_NEAR(launcher->chargeTime, 1.5f, 1e-4f);
  EXPECT_NEAR(launcher->ShotDistance(), 12.5f, 1e-3f);
  EXPECT_NEAR(launcher->currentAngle, 15.0f, 1e-3f);
  EXPECT_TRUE(preview->enabled());
  ASSERT_EQ(preview->positionCount(), CoinPushKnocker::kTrajectoryPoints);
  const Vector3 cursor = launcher->worldCursor->position();
  EXPECT_NEAR(Vector3::Distance(cursor, {0, 0, 12.5f}), 0.0f, 1e-3f);  // on the table top
  EXPECT_NEAR(Vector3::Distance(launcher->worldCursor->forward(), Vector3::Up()), 0.0f, 1e-4f);  // facing its normal
  EXPECT_EQ(preview->GetPosition(0), Vector3(0, 1.5f, 0));
  EXPECT_NEAR(Vector3::Distance(preview->GetPosition(15), cursor), 0.0f, 1e-3f);
  EXPECT_GT(launcher->currentTorque, 0.99f);
  Frames(120);  // beyond a full charge
  EXPECT_NEAR(launcher->ShotDistance(), 20.0f, 1e-4f);
  EXPECT_NEAR(launcher->currentAngle, 20.0f, 1e-4f);

  // Release: one pooled coin at the launch point with the throw for the aim point; the charge
  // is reset.
  inputs->ChargeButtonReleased();
  EXPECT_EQ(shots, 1);
  EXPECT_EQ(spawned, 1);
  EXPECT_FALSE(launcher->isChargingShot);
  EXPECT_EQ(launcher->chargeTime, 0.0f);
  EXPECT_EQ(launcher->currentAngle, 0.0f);
  EXPECT_EQ(launcher->currentTorque, 0.0f);
  EXPECT_FALSE(preview->enabled());
  EXPECT_FALSE(launcher->worldCursor->gameObject()->activeSelf());
  std::vector<engine::Rigidbody*> coins = LiveCoins();
  ASSERT_EQ(coins.size(), 1u);
  EXPECT_EQ(coins[0]->transform()->position(), Vector3(0, 1.5f, 0));
}

TEST_F(LauncherTest, AQuickTapShootsAtTheLowElevationWithoutAPreview) {
  inputs->ChargeButtonPressed();
  Frames(3);
  EXPECT_NEAR(launcher->currentAngle, 10.0f, 0.2f);
  const float angle = launcher->currentAngle;
  const float distance = launcher->ShotDistance();
  inputs->ChargeButtonReleased();
  EXPECT_EQ(shots, 1);
  EXPECT_FALSE(preview->enabled());
  EXPECT_EQ(preview->positionCount(), 0);
  // The next fixed step gives it the throw for that elevation (less one step of gravity).
  engine::Rigidbody* coin = LiveCoins().at(0);
  Frames(2);
  const Vector3 expected = engine::Projectile::VelocityByAngle({0, 1.5f, 0}, {0, 0, distance}, angle, -9.81f);
  EXPECT_NEAR(coin->velocity().x, expected.x, 1e-3f);
  EXPECT_NEAR(coin->velocity().z, expected.z, 1e-2f);
  EXPECT_NEAR(coin->velocity().y, expected.y, 0.5f);
}

// At the scene's own scale the shot coin lands on the aim point, wherever the carriage stands.
TEST_F(LauncherTest, AShotCoinLandsOnTheAimPoint) {
  launcher->minShotDistance = 0.2f;
  launcher->maxShotDistance = 0.6f;
  launcher->minXLimit = -0.2f;
  launcher->maxXLimit = 0.2f;
  launcher->raycastDistance = 1.0f;
  carriage->parent()->SetPosition({0, 0.1f, 0});
  shooter->Find("LaunchPoint")->SetLocalPosition({0, 0.05f, 0});
  for (float x : {0.0f, 0.1f}) {
    SCOPED_TRACE(x);
    carriage->SetLocalPosition({x, 0, 0});
    Frames(60);  // the shooter turns to its aim
    inputs->ChargeButtonPressed();
    Frames(60);
    Vector3 normal;
    const Vector3 aim = launcher->GetShotPoint(launcher->ShotDistance(), normal);
    inputs->ChargeButtonReleased();
    engine::Rigidbody* coin = nullptr;
    for (engine::Rigidbody* body : LiveCoins())
      if (body->transform()->position().y > 0.1f) coin = body;
    ASSERT_NE(coin, nullptr);
    // Follow it down to the table top.
    Vector3 last = coin->transform()->position();
    for (int frame = 0; frame < 120 && last.y > coin_test::kCoinRadius; ++frame) {
      Frames(1);
      last = coin->transform()->position();
    }
    EXPECT_LT(std::hypot(last.x - aim.x, last.z - aim.z), 0.05f) << "landed at " << last.x << ", " << last.z;
  }
}

TEST_F(LauncherTest, ARefusedTestStopsPressAndReleaseAsTheStateTableSays) {
  allowed = false;
  inputs->ChargeButtonPressed();
  EXPECT_EQ(refused, 1);
  EXPECT_FALSE(launcher->isChargingShot);
  EXPECT_FALSE(launcher->worldCursor->gameObject()->activeSelf());
  inputs->ChargeButtonReleased();  // idle, refused: nothing
  EXPECT_EQ(shots, 0);
  EXPECT_EQ(refused, 1);

  // Charging, then the test refuses: the release changes nothing and the charge goes on.
  allowed = true;
  inputs->ChargeButtonPressed();
  Frames(30);
  allowed = false;
  inputs->ChargeButtonReleased();
  EXPECT_TRUE(launcher->isChargingShot);
  Frames(30);
  EXPECT_NEAR(launcher->chargeTime, 1.0f, 1e-4f);
  // A refused press while charging raises the event and the charge stays.
  inputs->ChargeButtonPressed();
  EXPECT_EQ(refused, 2);
  EXPECT_TRUE(launcher->isChargingShot);
  // A passed press while charging restarts elevation and spin and keeps the time.
  allowed = true;
  inputs->ChargeButtonPressed();
  EXPECT_EQ(launcher->currentAngle, launcher->shootAngle.x);
  EXPECT_EQ(launcher->currentTorque, 0.0f);
  EXPECT_NEAR(launcher->chargeTime, 1.0f, 1e-4f);
  EXPECT_EQ(shots, 0);
  EXPECT_EQ(spawned, 0);
  // A passed release while idle shoots at once with elevation 0.
  inputs->ChargeButtonReleased();
  inputs->ChargeButtonReleased();
  EXPECT_EQ(shots, 2);
}

TEST_F(LauncherTest, WithoutAnInstalledTestEveryPressAndReleaseIsRefused) {
  launcher->IsCoinSufficientToShoot = nullptr;
  inputs->ChargeButtonPressed();
  Frames(10);
  inputs->ChargeButtonReleased();
  EXPECT_EQ(refused, 1);
  EXPECT_EQ(shots, 0);
  EXPECT_EQ(spawned, 0);
  EXPECT_FALSE(launcher->isChargingShot);
}

TEST_F(LauncherTest, ARayThatFindsNoTableAimsInTheAirFacingUp) {
  launcher->targetLayer = 1 << (kTableLayer + 1);  // the table is not on it
  engine::LogCapture log;
  Vector3 normal;
  const Vector3 point = launcher->GetShotPoint(7.0f, normal);
  EXPECT_EQ(point, Vector3(0, 1, 7));
  EXPECT_EQ(normal, Vector3::Up());
  EXPECT_TRUE(log.Contains(CoinPushKnocker::kNoHitPoint));
  // Charging logs it every frame; the shot still flies, aimed at the point in the air.
  inputs->ChargeButtonPressed();
  Frames(3);
  inputs->ChargeButtonReleased();
  EXPECT_EQ(shots, 1);
  int misses = 0;
  for (const std::string& line : log.Texts(engine::LogLevel::Warning)) misses += line == CoinPushKnocker::kNoHitPoint;
  EXPECT_EQ(misses, 1 + 3 + 1);
  EXPECT_LT(Vector3::Distance(launcher->worldCursor->forward(), Vector3::Up()), 1e-5f);
}

TEST_F(LauncherTest, AFullChargeSpinsTheCoinTowardsTheAimPoint) {
  inputs->ChargeButtonPressed();
  Frames(180);
  Vector3 normal;
  const Vector3 aim = launcher->GetShotPoint(launcher->ShotDistance(), normal);
  inputs->ChargeButtonReleased();
  engine::Rigidbody* coin = LiveCoins().at(0);
  Frames(2);
  const Vector3 spin = coin->angularVelocity();
  ASSERT_GT(spin.Magnitude(), 1.0f);
  EXPECT_GT(Vector3::Dot(spin.Normalized(), (aim - Vector3(0, 1.5f, 0)).Normalized()), 0.99f);
}

// The editor drawing: the rail's limits, the aim rays, the axes and the aim points.
TEST_F(LauncherTest, TheEditorDrawingMarksTheRailTheAimsAndTheAimPoints) {
  using engine::Gizmos;
  using engine::GizmoShape;
  carriage->SetLocalPosition({2.5f, 0, 0});  // aim angle 45
  engine::Gizmos::Reset();
  launcher->OnDrawGizmosSelected();
  const auto& c = Gizmos::Commands();
  ASSERT_EQ(c.size(), 13u);
  const auto at = [](Vector3 a, Vector3 b) { return Vector3::Distance(a, b) < 1e-3f; };  // rays of 100 m: 0.3 mm
  // Yellow spheres at the limits, in the rail's space (the rail stands 1 m up).
  EXPECT_EQ(c[0].shape, GizmoShape::Sphere);
  EXPECT_TRUE(at(c[0].WorldA(), {-5, 1, 0}));
  EXPECT_TRUE(at(c[1].WorldA(), {5, 1, 0}));
  EXPECT_EQ(c[0].color, engine::Color::Yellow());
  // Rays of 3 m: the limit aims (-90, 90) and the current one (45), from the carriage.
  EXPECT_TRUE(at(c[2].WorldB(), {2.5f - 3, 1, 0}));
  EXPECT_TRUE(at(c[3].WorldB(), {2.5f + 3, 1, 0}));
  EXPECT_TRUE(at(c[4].WorldB(), Vector3(2.5f, 1, 0) + Vector3(1, 0, 1).Normalized() * 3));
  EXPECT_EQ(c[4].color, engine::Color::Green());
  // The carriage's forward (blue) and right axes, 2 m.
  EXPECT_TRUE(at(c[5].WorldB(), {2.5f, 1, 2}));
  EXPECT_EQ(c[5].color, engine::Color::Blue());
  // Aim points on the table at 5 m and 20 m ahead of the shooter, the current charge's at 5 m.
  EXPECT_TRUE(at(c[9].WorldA(), {2.5f, 0, 5}));
  EXPECT_TRUE(at(c[10].WorldA(), {2.5f, 0, 20}));
  EXPECT_TRUE(at(c[11].WorldA(), {2.5f, 0, 5}));
  EXPECT_EQ(c.back().shape, GizmoShape::Line);
  EXPECT_TRUE(at(c.back().WorldA(), {2.5f, 0, 5}));
  EXPECT_TRUE(at(c.back().WorldB(), {2.5f, 0, 20}));
  engine::Gizmos::Reset();
}

// The input's notifications hold the launcher's handlers: once the launcher is gone they call
// nothing (the sanitizer build shows no use of freed memory), and disabling it unsubscribes.
TEST_F(LauncherTest, TheInputsHandlersDoNotOutliveTheLauncher) {
  Frames(1);
  launcher->SetEnabled(false);
  inputs->ChargeButtonPressed();
  EXPECT_FALSE(launcher->isChargingShot);
  launcher->SetEnabled(true);
  inputs->ChargeButtonPressed();
  EXPECT_TRUE(launcher->isChargingShot);
  engine::Destroy(launcher->gameObject());
  Frames(1);
  inputs->ChargeButtonPressed();
  inputs->ChargeButtonReleased();
  Frames(1);
  EXPECT_EQ(shots, 0);
  EXPECT_EQ(spawned, 0);
}

}  // namespace
