#pragma once
// The main scene run headless for the benchmarks, as a new player starts it: the player data's
// start-up, the safety-policy panel agreed, no tutorial. The player knocks by tapping the knock
// button (every third frame: far quicker than a bow, so every bow is turned down at once) or
// turns idle mode on with its button; the spawner's burst (one coin per physics step, as the
// coin field's rain) puts coins on the table. Log lines below warnings are dropped.
#include <filesystem>
#include <string>

#include <unistd.h>

#include "Objects/Coin/Coin.h"
#include "Objects/Coin/CoinSpawner.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputInjector.h"
#include "engine/math/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Screen.h"
#include "engine/storage/Application.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TutorialManager.h"
#include "scenes/MainScene.h"

namespace bench {

class MainSceneRun {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;
  static constexpr int kFramesPerTap = 3;

  MainSceneRun() {
    _previousSink = engine::Log::SetSink([](engine::LogLevel level, std::string_view text) {
      if (level == engine::LogLevel::Warning || level == engine::LogLevel::Error)
        std::fprintf(stderr, "%s%.*s\n", engine::Log::Prefix(level), static_cast<int>(text.size()), text.data());
    });
    if (!::mkdtemp(_folder)) {
      _error = "no temporary folder";
      return;
    }
    engine::Application::SetPersistentDataPath(_folder);
    engine::Screen::SetSize(540, 960);
    engine::Random::InitState(1);
    engine::Resources::Clear();
    _engine = std::make_unique<engine::Engine>();
    scenes::RegisterScenes(*_engine);
    _engine->LoadScene(scenes::kMainScene);
    // The player data's 1.5 s wait, then the panel.
    _engine->RunFor(1.6f, kFrame);
    if (engine::GameObject* agree = Find("AgreeButton")) {
      engine::InputInjector::Tap(0, ScreenCentreOf(*agree));
      _engine->RunFrames(3, kFrame);
    }
    if (auto* tutorial = engine::FindObjectOfType<engine::TutorialManager>()) tutorial->StopStage();
    _knock = Find("KnockButton");
    _idle = Find("IdleButton");
    _spawner = engine::FindObjectOfType<Objects::Coin::CoinSpawner>();
    if (!_knock || !_idle || !_spawner) _error = "the main scene has no knock button, idle button or coin spawner";
  }
  ~MainSceneRun() {
    if (_engine) _engine->Quit();
    _engine.reset();
    engine::Resources::Clear();
    engine::Screen::Reset();
    engine::Application::SetPersistentDataPath("");
    std::filesystem::remove_all(_folder);
    engine::Log::SetSink(_previousSink);
  }
  MainSceneRun(const MainSceneRun&) = delete;
  MainSceneRun& operator=(const MainSceneRun&) = delete;

  // Empty when the scene is ready to be driven.
  const std::string& error() const { return _error; }
  engine::Engine& engine() { return *_engine; }
  engine::PhysicsWorld& physics() { return _engine->GetModule<engine::PhysicsWorld>(); }

  // One frame of knocking at full speed (a tap every kFramesPerTap frames).
  void KnockFrame() {
    if (_frame++ % kFramesPerTap == 0) engine::InputInjector::Tap(0, ScreenCentreOf(*_knock));
    _engine->Step(kFrame);
  }
  // One frame without input.
  void Frame() { _engine->Step(kFrame); }
  void RunFor(float seconds) { _engine->RunFor(seconds, kFrame); }
  // Taps the idle button (the knock button makes way for the one that returns to knocking).
  void StartIdle() {
    engine::InputInjector::Tap(0, ScreenCentreOf(*_idle));
    _engine->RunFrames(3, kFrame);
  }
  // The spawner's burst of n coins, one per physics step from the next one on.
  void Rain(int n) { _spawner->SpawnAlot(n); }

  // Coins lying or moving on the table: simulated (not flying to the counter) and not below
  // its top.
  int CoinsOnTable() const {
    int n = 0;
    for (Objects::Coin::Coin* c : engine::FindObjectsOfType<Objects::Coin::Coin>()) {
      const engine::Rigidbody* body = c->rigidbody();
      n += body && !body->isKinematic() && c->transform()->position().y > -0.01f;
    }
    return n;
  }
  // Coins out of the pool anywhere (on the table, falling off it, flying to the counter).
  static int CoinsOut() { return static_cast<int>(engine::FindObjectsOfType<Objects::Coin::Coin>().size()); }
  int Awake() { return physics().AwakeBodyCount(); }

  // The process's resident memory (kB), from /proc/self/statm.
  static long ResidentKb() {
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
      if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
      std::fclose(f);
    }
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
  }

 private:
  static engine::Vector2 ScreenCentreOf(engine::GameObject& go) {
    auto* rt = static_cast<engine::RectTransform*>(go.transform());
    engine::Vector3 corners[4];
    rt->GetWorldCorners(corners);
    const engine::Vector3 screen =
        rt->GetComponentInParent<engine::Canvas>()->rootCanvas()->WorldToScreen((corners[0] + corners[2]) * 0.5f);
    return {screen.x, screen.y};
  }
  static engine::GameObject* FindNamed(engine::Transform* t, const char* name) {
    if (t->gameObject()->name() == name) return t->gameObject();
    for (int i = 0; i < t->childCount(); ++i)
      if (engine::GameObject* go = FindNamed(t->GetChild(i), name)) return go;
    return nullptr;
  }
  engine::GameObject* Find(const char* name) {
    for (engine::GameObject* root : _engine->ActiveScene().GetRootGameObjects())
      if (engine::GameObject* go = FindNamed(root->transform(), name)) return go;
    return nullptr;
  }

  char _folder[32] = "/tmp/plovinar-bench-XXXXXX";
  engine::Log::Sink _previousSink;
  std::string _error;
  std::unique_ptr<engine::Engine> _engine;
  engine::GameObject* _knock = nullptr;
  engine::GameObject* _idle = nullptr;
  Objects::Coin::CoinSpawner* _spawner = nullptr;
  long _frame = 0;
};

}  // namespace bench
