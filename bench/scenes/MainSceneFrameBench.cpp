// One whole frame of the main scene, headless (null drawing and sound), while the player knocks
// at full speed with 200 coins (or none, for comparison) resting on the table beside the few a new
// player's table starts with: physics, animation, tweens, UI layout and input, listeners and the
// knocker's per-frame step all run.
// "awake" is the mean number of awake rigid bodies in the measured frames.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include <unistd.h>

#include "Objects/Coin/CoinSpawner.h"
#include "Objects/Knocker/Knocker.h"
#include "engine/core/Engine.h"
#include "engine/input/InputInjector.h"
#include "engine/math/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/storage/Application.h"
#include "engine/ui/TutorialManager.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "scenes/MainScene.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kScreenWidth = 540;
constexpr int kScreenHeight = 960;
constexpr float kStartUpTime = 1.6f;  // the player data's 1.5 s wait, then the panel
constexpr float kRestTime = 8.0f;   // the burst (one coin per physics step) and the heap settling
constexpr int kFramesPerTap = 3;    // far quicker than a bow: every bow is turned down at once

engine::Vector2 ScreenCentreOf(engine::GameObject& go) {
  auto* rt = static_cast<engine::RectTransform*>(go.transform());
  engine::Vector3 corners[4];
  rt->GetWorldCorners(corners);
  const engine::Vector3 screen = rt->GetComponentInParent<engine::Canvas>()->rootCanvas()->WorldToScreen((corners[0] + corners[2]) * 0.5f);
  return {screen.x, screen.y};
}

engine::GameObject* FindNamed(engine::Transform* t, const char* name) {
  if (t->gameObject()->name() == name) return t->gameObject();
  for (int i = 0; i < t->childCount(); ++i)
    if (engine::GameObject* go = FindNamed(t->GetChild(i), name)) return go;
  return nullptr;
}

engine::GameObject* FindInScene(engine::Engine& engine, const char* name) {
  for (engine::GameObject* root : engine.ActiveScene().GetRootGameObjects())
    if (engine::GameObject* go = FindNamed(root->transform(), name)) return go;
  return nullptr;
}

void BM_MainSceneFrameKnockingWithCoins(benchmark::State& state) {
  char folder[] = "/tmp/plovinar-bench-XXXXXX";
  if (!::mkdtemp(folder)) state.SkipWithError("no temporary folder");
  engine::Application::SetPersistentDataPath(folder);
  engine::Screen::SetSize(kScreenWidth, kScreenHeight);
  engine::Random::InitState(1);
  engine::Resources::Clear();
  engine::Engine engine;
  scenes::RegisterScenes(engine);
  engine.LoadScene(scenes::kMainScene);
  // A new player's start-up, then the safety-policy panel's agreement and no tutorial.
  engine.RunFor(kStartUpTime, kFrame);
  if (engine::GameObject* agree = FindInScene(engine, "AgreeButton")) {
    engine::InputInjector::Tap(0, ScreenCentreOf(*agree));
    engine.RunFrames(3, kFrame);
  }
  if (auto* tutorial = engine::FindObjectOfType<engine::TutorialManager>()) tutorial->StopStage();

  engine::GameObject* button = FindInScene(engine, "KnockButton");
  auto* spawner = engine::FindObjectOfType<Objects::Coin::CoinSpawner>();
  if (!button || !spawner) {
    state.SkipWithError("the main scene has no knock button or no coin spawner");
    return;
  }
  const engine::Vector2 knock = ScreenCentreOf(*button);
  spawner->SpawnAlot(static_cast<int>(state.range(0)));
  engine.RunFor(kRestTime, kFrame);
  // Into the knocking pose, then up to full speed.
  int frame = 0;
  auto step = [&] {
    if (frame++ % kFramesPerTap == 0) engine::InputInjector::Tap(0, knock);
    engine.Step(kFrame);
  };
  for (int i = 0; i < 240; ++i) step();

  auto& physics = engine.GetModule<engine::PhysicsWorld>();
  long long awake = 0;
  for (auto _ : state) {
    step();
    awake += physics.AwakeBodyCount();
  }
  state.counters["awake"] = benchmark::Counter(static_cast<double>(awake), benchmark::Counter::kAvgIterations);

  auto* knocker = engine::FindObjectOfType<Knocker>();
  state.counters["knock_count"] = knocker ? knocker->curKnockNum() : -1;
  // The table is static: every live rigid body is a coin.
  state.counters["coins"] = static_cast<double>(engine::FindObjectsOfType<engine::Rigidbody>().size());
  engine.Quit();
  engine::Resources::Clear();
  engine::Screen::Reset();
  engine::Application::SetPersistentDataPath("");
  std::filesystem::remove_all(folder);
}
// The argument is the number of coins put on the table first (0 for the frame with only the
// table's starting coins).
BENCHMARK(BM_MainSceneFrameKnockingWithCoins)->Arg(0)->Arg(200)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
