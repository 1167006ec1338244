// Rigidbody: forces and velocities, gravity, teleports, kinematic switching, scale and compound
// shapes, constraints, sleeping.
#include <gtest/gtest.h>

#include <cmath>

#include "CoinGeometry.h"
#include "PhysicsFixture.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {
namespace {

using engine::ForceMode;
using engine::Quaternion;
using engine::Vector3;

class RigidbodyTest : public PhysicsFixture {
 protected:
  // A free ball of 2 kg without gravity or drag.
  engine::Rigidbody* Ball(const Vector3& p = {0, 1, 0}) {
    engine::GameObject* go = engine.ActiveScene().CreateGameObject("Ball");
    go->transform()->SetPosition(p);
    go->AddComponent<engine::SphereCollider>()->SetRadius(0.1f);
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->SetMass(2);
    body->SetUseGravity(false);
    // Without this a spin would decay, and the tests that expect a constant turning rate would
    // drift from their expected values.
    body->SetAngularDrag(0);
    return body;
  }
};

struct ForceCase {
  ForceMode mode;
  float expectedVelocity;  // after one fixed step (0.02 s) of (1, 0, 0) on 2 kg
};

// Inherits Ball() through RigidbodyTest, and takes the mode and expected speed from the parameter.
class ForceModeTest : public RigidbodyTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, AddForceChangesTheVelocityByItsMode) {
  engine::Rigidbody* body = Ball();
  body->AddForce({1, 0, 0}, GetParam().mode);
  EXPECT_EQ(body->velocity(), Vector3::Zero()) << "applied during the next fixed step";
  StepFixed(1);
  EXPECT_NEAR(body->velocity().x, GetParam().expectedVelocity, 1e-5f);
  StepFixed(1);
  EXPECT_NEAR(body->velocity().x, GetParam().expectedVelocity, 1e-5f) << "for one step only";
}

// For a push of 1 on 2 kg over 0.02 s: Force gives 1 / 2 * 0.02 = 0.01, Acceleration ignores the
// mass and gives 1 * 0.02 = 0.02, Impulse ignores the time and gives 1 / 2 = 0.5, and
// VelocityChange ignores both and gives 1.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{ForceMode::Force, 0.01f}, ForceCase{ForceMode::Acceleration, 0.02f},
                                           ForceCase{ForceMode::Impulse, 0.5f}, ForceCase{ForceMode::VelocityChange, 1.0f}));

TEST_F(RigidbodyTest, SpinFollowsTheEngineRotationConvention) {
  engine::Rigidbody* body = Ball();
  // VelocityChange sets the spin directly, with no inertia involved: pi / 2 radians per second for
  // one second is a quarter turn.
  body->AddTorque({0, 3.14159265f / 2, 0}, ForceMode::VelocityChange);
  StepSeconds(1.0f);
  EXPECT_NEAR(body->angularVelocity().y, 3.14159265f / 2, 1e-4f);
  const Vector3 forward = body->transform()->forward();
  EXPECT_NEAR(forward.x, 1, 1e-3f) << "a quarter turn about +y takes forward to right, as Quaternion::Euler(0, 90, 0)";
  EXPECT_NEAR(forward.z, 0, 1e-3f);
}

TEST_F(RigidbodyTest, GravityIsTheWorldsUnlessTheBodyOptsOut) {
  EXPECT_EQ(engine::Physics::gravity(), Vector3(0, -9.81f, 0));
  engine::Rigidbody* falling = Ball({0, 5, 0});
  falling->SetUseGravity(true);
  engine::Rigidbody* floating = Ball({1, 5, 0});
  StepSeconds(0.5f);
  EXPECT_NEAR(falling->velocity().y, -9.81f * 0.5f, 1e-3f);
  // The closed form gives 5 - 1.226 = 3.774; the 0.02 tolerance leaves room for the difference
  // between stepped integration and the exact parabola.
  EXPECT_NEAR(falling->transform()->position().y, 5 - 0.5f * 9.81f * 0.25f, 0.02f);
  EXPECT_EQ(floating->transform()->position().y, 5);
  // Removing gravity ends the acceleration but not the motion, so the speed read just below must
  // still hold half a second later.
  engine::Physics::SetGravity({0, 0, 0});
  const float v = falling->velocity().y;
  StepSeconds(0.5f);
  EXPECT_NEAR(falling->velocity().y, v, 1e-5f);
}

TEST_F(RigidbodyTest, VelocitySetBeforeTheBodyIsBuiltIsKept) {
  // The launcher's pattern: take a coin, place it, give it a velocity, all in one frame.
  engine::Rigidbody* body = Ball({0, 1, 0});
  body->transform()->SetPosition({0.5f, 1, 0});
  body->SetVelocity({2, 0, 0});
  body->SetAngularVelocity({0, 1, 0});
  EXPECT_EQ(body->velocity(), Vector3(2, 0, 0));
  StepFixed(1);
  // One step at speed 2 from x = 0.5 gives 0.54, which holds only if both the new position and the
  // velocity survive until the first step.
  EXPECT_NEAR(body->transform()->position().x, 0.5f + 2 * 0.02f, 1e-5f);
  EXPECT_NEAR(body->angularVelocity().y, 1, 1e-5f);
}

TEST_F(RigidbodyTest, MovingTheTransformTeleportsADynamicBodyAndKeepsItsVelocity) {
  engine::Rigidbody* body = Ball({0, 1, 0});
  body->SetUseGravity(true);
  StepFixed(10);
  // Ten steps of gravity bring this to about -9.81 * 0.2 = -1.96.
  const float v = body->velocity().y;
  body->transform()->SetPosition({2, 3, 0});
  StepFixed(1);
  EXPECT_NEAR(body->transform()->position().x, 2, 1e-6f);
  // With v near -1.96 this comes to about 2.958: the fall goes on from the new height at the old
  // speed, where a reset velocity would leave the ball much closer to 3.
  EXPECT_NEAR(body->transform()->position().y, 3 + (v - 9.81f * 0.02f * 0.6f) * 0.02f, 1e-3f);
  EXPECT_LT(body->velocity().y, v);
}

TEST_F(RigidbodyTest, KinematicBodiesStopAndDynamicOnesFallAgain) {
  MakeTable();
  engine::Rigidbody* coin = MakeCoin({0, 0.5f, 0});
  StepSeconds(0.1f);
  coin->SetIsKinematic(true);
  StepFixed(1);
  // Read one step after the switch, so the exact comparison below covers only time spent
  // kinematic.
  const float y = coin->transform()->position().y;
  StepSeconds(0.5f);
  EXPECT_EQ(coin->transform()->position().y, y) << "kinematic: it stays where it is";
  coin->SetIsKinematic(false);
  // The fall from about 0.45 takes roughly 0.3 s, which leaves more than a second for the coin to
  // settle flat.
  StepSeconds(1.5f);
  EXPECT_NEAR(coin->transform()->position().y, kCoinHeight / 2, 2e-5f) << "dynamic again: it falls onto the table";
}

TEST_F(RigidbodyTest, ARecycledCoinComesBackAtRest) {
  // The pool's cycle: a collected coin flies kinematic, is zeroed and deactivated, then comes
  // back active and dynamic somewhere else.
  MakeTable();
  engine::Rigidbody* coin = MakeCoin({0, kCoinHeight / 2, 0});
  StepFixed(2);
  coin->SetIsKinematic(true);
  // Moving 0.1 per 0.02 s step amounts to a speed of 5. If that were carried over, the ten steps
  // at the end would take the coin about 1 unit away from where it was placed.
  for (int i = 1; i <= 5; ++i) {
    coin->transform()->SetPosition({0, 0.1f * static_cast<float>(i), 0});
    StepFixed(1);
  }
  coin->SetVelocity(Vector3::Zero());
  coin->SetAngularVelocity(Vector3::Zero());
  coin->gameObject()->SetActive(false);
  StepFixed(1);
  coin->gameObject()->SetActive(true);
  coin->SetIsKinematic(false);
  // Placed after the coin is active and dynamic again, but before any step, so it has no time to
  // fall from its old position.
  coin->transform()->SetPosition({0.2f, kCoinHeight / 2, 0});
  StepFixed(10);
  EXPECT_NEAR(coin->transform()->position().x, 0.2f, 1e-4f);
  EXPECT_NEAR(coin->transform()->position().y, kCoinHeight / 2, 2e-5f);
  EXPECT_LT(coin->velocity().Magnitude(), 1e-3f) << "the kinematic flight's speed is not carried over";
}

// Scale multiplies the collider's size, which shows in the resting heights. A coin scaled by 3 in
// y is 0.006 thick and rests with its centre at 0.003; the step is 0.1 * 0.4 = 0.04 high around y
// = 0, so its top is at 0.02.
TEST_F(RigidbodyTest, ObjectScaleAppliesToTheColliders) {
  MakeTable();
  engine::Rigidbody* big = MakeCoin({0, 0.05f, 0});
  big->transform()->SetLocalScale({2, 3, 2});
  engine::BoxCollider* step = MakeBox("Step", {0.2f, 0, 0}, {0.1f, 0.1f, 0.1f});
  step->transform()->SetLocalScale({1, 0.4f, 1});  // a step 2 cm high above the table
  engine::Rigidbody* onStep = MakeCoin({0.2f, 0.05f, 0});
  StepSeconds(1.0f);
  EXPECT_NEAR(big->transform()->position().y, 3 * kCoinHeight / 2, 2e-5f);
  EXPECT_NEAR(onStep->transform()->position().y, 0.02f + kCoinHeight / 2, 2e-5f);
  // Shrinking a resting coin rebuilds it: it drops onto the table at its new size.
  big->transform()->SetLocalScale({1, 1, 1});
  StepSeconds(1.0f);
  EXPECT_NEAR(big->transform()->position().y, kCoinHeight / 2, 2e-5f);
}

// The root has no collider of its own, so it can come to rest only through its children. Both
// spheres are level with the root, so its resting height equals their radius, 0.02, and their even
// spacing keeps x at 0.
TEST_F(RigidbodyTest, ChildCollidersMoveWithTheBodyAsOne) {
  MakeTable();
  engine::GameObject* root = engine.ActiveScene().CreateGameObject("Dumbbell");
  root->transform()->SetPosition({0, 0.3f, 0});
  for (float x : {-0.05f, 0.05f}) {
    engine::GameObject* end = engine.ActiveScene().CreateGameObject("End", root->transform());
    end->transform()->SetLocalPosition({x, 0, 0});
    end->AddComponent<engine::SphereCollider>()->SetRadius(0.02f);
  }
  // Added after the children's colliders exist, so they have to be joined to a body that arrives
  // later.
  auto* body = root->AddComponent<engine::Rigidbody>();
  StepSeconds(1.5f);
  EXPECT_NEAR(root->transform()->position().y, 0.02f, 1e-3f) << "resting on both spheres";
  EXPECT_NEAR(root->transform()->position().x, 0, 1e-3f);
  EXPECT_TRUE(body->IsSleeping());
  EXPECT_EQ(root->transform()->GetChild(0)->gameObject()->GetComponent<engine::Collider>()->attachedRigidbody(), body);
}

TEST_F(RigidbodyTest, ADisabledRigidbodyLeavesItsCollidersStatic) {
  MakeTable();
  engine::Rigidbody* shelf = MakeCoin({0, 0.1f, 0});
  StepFixed(2);
  shelf->SetEnabled(false);
  // The coin has fallen slightly during two steps, so its actual height is the reference, not 0.1.
  const float y = shelf->transform()->position().y;
  EXPECT_EQ(shelf->GetComponent<engine::Collider>()->attachedRigidbody(), nullptr);
  engine::Rigidbody* dropped = MakeCoin({0, 0.2f, 0});
  StepSeconds(1.0f);
  EXPECT_EQ(shelf->transform()->position().y, y);
  // Two flat coins touching have their centres half a thickness plus half a thickness apart, which
  // is kCoinHeight.
  EXPECT_NEAR(dropped->transform()->position().y, y + kCoinHeight, 1e-4f) << "lands on the static coin";
}

TEST_F(RigidbodyTest, FrozenAxesDoNotMove) {
  engine::Rigidbody* body = Ball({0, 1, 0});
  body->SetUseGravity(true);
  // The flags combine, leaving x and z free to move. Gravity and the torque both act against
  // frozen axes, while the push along x must still carry the ball 1 * 0.5 = 0.5.
  body->SetConstraints(engine::RigidbodyConstraints::FreezePositionY | engine::RigidbodyConstraints::FreezeRotation);
  body->AddForce({1, 0, 0}, ForceMode::VelocityChange);
  body->AddTorque({0, 0, 5}, ForceMode::VelocityChange);
  StepSeconds(0.5f);
  EXPECT_EQ(body->transform()->position().y, 1);
  EXPECT_NEAR(body->transform()->position().x, 0.5f, 1e-4f);
  EXPECT_EQ(body->angularVelocity(), Vector3::Zero());
}

// Gravity is on and nothing supports the ball, so only sleep can keep it at exactly 1. Once awake
// it falls about 0.5 * 9.81 * 0.04 = 0.2 in 0.2 s, to about 0.8, well under the 0.9 limit.
TEST_F(RigidbodyTest, SleepHoldsABodyUntilWakeUp) {
  engine::Rigidbody* body = Ball({0, 1, 0});
  body->SetUseGravity(true);
  body->Sleep();
  StepSeconds(0.5f);
  EXPECT_TRUE(body->IsSleeping());
  EXPECT_EQ(body->transform()->position().y, 1);
  body->WakeUp();
  StepSeconds(0.2f);
  EXPECT_FALSE(body->IsSleeping());
  EXPECT_LT(body->transform()->position().y, 0.9f);
}

}  // namespace
}  // namespace physics_test
