#pragma once
// Shared scene pieces of the coin tests: a disc-shaped coin template, a table and a spawner
// over it, driven one fixed physics step per frame.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "Common/Utils/EventChannels/ScriptableObjects/IntEventChannelSO.h"
#include "Objects/Coin/Coin.h"
#include "Objects/Coin/CoinMovableToUI.h"
#include "Objects/Coin/CoinSpawner.h"
#include "UI/UIControl.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/InputInjector.h"
#include "engine/render/Camera.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/RectTransform.h"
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

// The game's coin: the body, the Coin with its clips, its flight to the counter, and an audio
// source unless withSource is false.
struct CoinParts {
  bool withSource = true;
  int value = 1;
  int spawnClips = 1;
  float flyTime = 1.5f;
  float finalScale = 0.1f;
  float arrivalSoundLength = 0.4f;
};

inline std::shared_ptr<engine::Prefab> CoinTemplate(CoinParts parts, engine::Ref<IntEventChannelSO> coinChange,
                                                    std::function<void(Objects::Coin::Coin&)> configure = {}) {
  auto despawn = std::make_shared<engine::AudioClip>("despawn", 0.2f);
  auto arrival = std::make_shared<engine::AudioClip>("arrival", parts.arrivalSoundLength);
  std::vector<std::shared_ptr<engine::AudioClip>> spawnClips;
  for (int i = 0; i < parts.spawnClips; ++i)
    spawnClips.push_back(std::make_shared<engine::AudioClip>("spawn" + std::to_string(i), 0.1f));
  return DiscTemplate([=](engine::GameObject& root) {
    if (parts.withSource) root.AddComponent<engine::AudioSource>()->playOnAwake = false;
    auto* coin = root.AddComponent<Objects::Coin::Coin>();
    coin->value = parts.value;
    for (const auto& clip : spawnClips) coin->SpawnSound.push_back(clip);
    coin->DespawnSound = despawn;
    if (configure) configure(*coin);
    auto* flight = root.AddComponent<Objects::Coin::CoinMovableToUI>();
    flight->param.flyTime = parts.flyTime;
    flight->param.finalScale = parts.finalScale;
    flight->coinChangeEvent = coinChange;
    flight->moveCompleteSound = arrival;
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

  // A spawner (of kind S) 0.3 m over the origin with a small box shape, configured before its
  // Awake.
  template <class S = Objects::Coin::CoinSpawner>
  S* Spawner(std::function<void(std::type_identity_t<S>&)> configure = {}) {
    engine::ActivationBatch batch;
    engine::GameObject* go = engine.ActiveScene().CreateGameObject("CoinSpawner");
    go->transform()->SetPosition({0, 0.3f, 0});
    auto* shape = go->AddComponent<ShapeGenerator>();
    shape->shapeType = ShapeType::Box;
    shape->boxParams.size = {0.2f, 0.02f, 0.2f};
    auto* spawner = go->AddComponent<S>();
    spawner->prefab = prefab;
    if (configure) configure(*spawner);
    return spawner;
  }

  // A main camera 1 m over the origin looking straight down.
  engine::Camera* MainCamera() {
    engine::GameObject* go = engine.ActiveScene().CreateGameObject("Main Camera");
    go->SetTag("MainCamera");
    go->transform()->SetPosition({0, 1, 0});
    go->transform()->SetEulerAngles({90, 0, 0});
    return go->AddComponent<engine::Camera>();
  }

  // The UI root with a coin counter rectangle at a world position; without a UI camera of its
  // own (the main camera maps both ways).
  engine::RectTransform* UIRoot(engine::Vector3 counterPosition) {
    engine::GameObject* counter = engine.ActiveScene().CreateGameObject<engine::RectTransform>("CoinCount");
    counter->transform()->SetPosition(counterPosition);
    engine::GameObject* ui = engine.ActiveScene().CreateGameObject("UIControl");
    ui->AddComponent<UIControl>()->CoinCountUI = static_cast<engine::RectTransform*>(counter->transform());
    return static_cast<engine::RectTransform*>(counter->transform());
  }

  // The screen point of a world point through the main camera.
  static engine::Vector2 ScreenOf(const engine::Vector3& world) {
    const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(world);
    return {p.x, p.y};
  }

  const std::vector<engine::AudioVoice>& Started() { return engine.GetModule<engine::AudioModule>().recorder()->started; }

  // One frame of one fixed step.
  void Step() { engine.Step(engine::Time::fixedDeltaTime()); }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Step();
  }

  engine::Engine engine;
  std::shared_ptr<engine::Prefab> prefab = DiscTemplate();
};

}  // namespace coin_test
