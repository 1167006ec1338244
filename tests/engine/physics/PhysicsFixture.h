/*
 * Builds small physics scenes for tests and advances them in whole fixed steps. The Make helpers
 * add objects to the active scene of the fixture's own engine and return the component a test is
 * likely to adjust next. MakeTable and its walls go through MakeBox, while MakeCoin adds a rigid
 * body as well. The helpers run no steps themselves; time advances through StepFixed, which
 * StepSeconds also uses.
 */
#pragma once
// Physics test fixture: an engine with a table, coins and a fixed-step driver.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace physics_test {

// The game's coin: 2.5 cm across, 2 mm thick.
constexpr float kCoinRadius = 0.0125f;
constexpr float kCoinHeight = 0.002f;
constexpr float kCoinMass = 0.0075f;

class PhysicsFixture : public ::testing::Test {
 protected:
  engine::PhysicsWorld& world() { return engine.GetModule<engine::PhysicsWorld>(); }

  // A static box collider.
  engine::BoxCollider* MakeBox(const std::string& name, const engine::Vector3& centre, const engine::Vector3& size,
                               int layer = 0) {
    engine::GameObject* go = engine.ActiveScene().CreateGameObject(name);
    go->SetLayer(layer);
    go->transform()->SetPosition(centre);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    return box;
  }

  // A table whose top is the plane y = 0, with optional low walls around it.
  engine::BoxCollider* MakeTable(float halfSize = 0.5f, bool walls = false) {
    engine::BoxCollider* top = MakeBox("Table", {0, -0.05f, 0}, {2 * halfSize, 0.1f, 2 * halfSize});
    if (walls) {
      const float h = 0.1f, t = 0.02f;
      // Each wall's centre lies half a thickness beyond the table edge, so its inner face is flush
      // with it: with halfSize 0.5 the centre is at 0.51 and the face at 0.5.
      MakeBox("WallE", {halfSize + t / 2, h / 2, 0}, {t, h, 2 * halfSize});
      MakeBox("WallW", {-halfSize - t / 2, h / 2, 0}, {t, h, 2 * halfSize});
      MakeBox("WallN", {0, h / 2, halfSize + t / 2}, {2 * halfSize, h, t});
      MakeBox("WallS", {0, h / 2, -halfSize - t / 2}, {2 * halfSize, h, t});
    }
    return top;
  }

  engine::Rigidbody* MakeCoin(const engine::Vector3& position,
                              const engine::Quaternion& rotation = engine::Quaternion::Identity(), int layer = 0) {
    engine::GameObject* go = engine.ActiveScene().CreateGameObject("Coin");
    go->SetLayer(layer);
    go->transform()->SetPositionAndRotation(position, rotation);
    auto* shape = go->AddComponent<engine::CylinderCollider>();
    shape->SetRadius(kCoinRadius);
    shape->SetHeight(kCoinHeight);
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->SetMass(kCoinMass);
    body->SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
    return body;
  }

  // Runs frames of one fixed step each.
  void StepFixed(int steps) {
    for (int i = 0; i < steps; ++i) engine.Step(engine::Time::fixedDeltaTime());
  }
  // The added 0.5 rounds to the nearest step instead of truncating: at 0.02 s per step, 0.1 s
  // gives 5 steps even if the float quotient comes out just under 5.
  void StepSeconds(float seconds) { StepFixed(static_cast<int>(seconds / engine::Time::fixedDeltaTime() + 0.5f)); }

  engine::Engine engine;
};

}  // namespace physics_test
