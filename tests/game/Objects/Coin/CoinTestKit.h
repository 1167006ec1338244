#pragma once
// Shared scene pieces of the coin tests: a disc-shaped coin template, a table and a spawner
// over it, driven one fixed physics step per frame.
#include <functional>
#include <memory>

#include "Objects/Coin/CoinSpawner.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/Rigidbody.h"

namespace coin_test {

constexpr float kCoinRadius = 0.0125f;
constexpr float kCoinHeight = 0.002f;
constexpr float kCoinMass = 0.0075f;

// A bare coin body; extra adds parts to the template root.
inline std::shared_ptr<engine::Prefab> DiscTemplate(std::function<void(engine::GameObject&)> extra = {}) {
  return std::make_shared<engine::Prefab>("Coin", [extra](engine::GameObject& root) {
    auto* shape = root.AddComponent<engine::CylinderCollider>();
    shape->SetRadius(kCoinRadius);
    shape->SetHeight(kCoinHeight);
    auto* body = root.AddComponent<engine::Rigidbody>();
    body->SetMass(kCoinMass);
    if (extra) extra(root);
  });
}

class CoinScene {
 public:
  CoinScene() { engine::Random::InitState(11); }

  // A table whose top is y = 0.
  void Table() {
    engine::GameObject* go = engine.ActiveScene().CreateGameObject("Table");
    go->transform()->SetPosition({0, -0.05f, 0});
    go->AddComponent<engine::BoxCollider>()->SetSize({1, 0.1f, 1});
  }

  // A spawner 0.3 m over the origin with a small box shape, configured before its Awake.
  Objects::Coin::CoinSpawner* Spawner(std::function<void(Objects::Coin::CoinSpawner&)> configure = {}) {
    engine::ActivationBatch batch;
    engine::GameObject* go = engine.ActiveScene().CreateGameObject("CoinSpawner");
    go->transform()->SetPosition({0, 0.3f, 0});
    auto* shape = go->AddComponent<ShapeGenerator>();
    shape->shapeType = ShapeType::Box;
    shape->boxParams.size = {0.2f, 0.02f, 0.2f};
    auto* spawner = go->AddComponent<Objects::Coin::CoinSpawner>();
    spawner->prefab = prefab;
    if (configure) configure(*spawner);
    return spawner;
  }

  // One frame of one fixed step.
  void Step() { engine.Step(engine::Time::fixedDeltaTime()); }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Step();
  }

  engine::Engine engine;
  std::shared_ptr<engine::Prefab> prefab = DiscTemplate();
};

}  // namespace coin_test
