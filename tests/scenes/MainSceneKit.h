#pragma once
// The real main scene, loaded headless, driven by injected touches and fixed frames; helpers to
// find its objects by name and to touch UI elements and world objects where they are on screen.
// Each test runs over a fresh, empty data folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/InputInjector.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/storage/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TutorialManager.h"
#include "scenes/MainScene.h"
#include "support/TempFolder.h"

namespace scenetest {

constexpr float kDt = 1 / 60.f;
// The program's headless screen.
constexpr int kScreenWidth = 540;
constexpr int kScreenHeight = 960;

class MainSceneTest : public ::testing::Test {
 protected:
  MainSceneTest() {
    engine::Application::SetPersistentDataPath(dataFolder.Path());
    engine::PlayerPrefs::ResetForTests();  // the preferences of this folder, not an earlier test's
    engine::Screen::SetSize(kScreenWidth, kScreenHeight);
    engine::Random::InitState(1);
    engine::Resources::Clear();
    scenes::RegisterScenes(engine);
    engine.LoadScene(scenes::kMainScene);
  }
  ~MainSceneTest() override {
    engine.Quit();
    engine::PlayerPrefs::ResetForTests();
    engine::Resources::Clear();
    engine::Screen::Reset();
    engine::Application::SetPersistentDataPath("");
  }

  // Opens the game as a player does: waits for the player data and the safety-policy panel,
  // agrees, and ends the introduction tutorial of a first game.
  void StartGame() {
    engine.RunFor(1.6f, kDt);
    Tap(ScreenPointOf("AgreeButton"));
    if (auto* tutorial = engine::FindObjectOfType<engine::TutorialManager>()) tutorial->StopStage();
  }

  engine::GameObject* Find(const std::string& name) {
    for (engine::GameObject* root : engine.ActiveScene().GetRootGameObjects())
      if (engine::GameObject* go = FindUnder(root->transform(), name)) return go;
    ADD_FAILURE() << "no object " << name;
    return nullptr;
  }
  static engine::GameObject* FindUnder(engine::Transform* t, const std::string& name) {
    if (t->gameObject()->name() == name) return t->gameObject();
    for (int i = 0; i < t->childCount(); ++i)
      if (engine::GameObject* go = FindUnder(t->GetChild(i), name)) return go;
    return nullptr;
  }
  template <class T>
  T* Get(const std::string& name) {
    engine::GameObject* go = Find(name);
    return go ? go->GetComponent<T>() : nullptr;
  }

  // The screen rectangle (pixels) of a UI element.
  static engine::Rect ScreenRectOf(engine::Transform* t) {
    auto* rt = static_cast<engine::RectTransform*>(t);
    engine::Vector3 corners[4];
    rt->GetWorldCorners(corners);
    engine::Canvas* canvas = rt->gameObject()->GetComponentInParent<engine::Canvas>()->rootCanvas();
    const engine::Vector3 a = canvas->WorldToScreen(corners[0]), b = canvas->WorldToScreen(corners[2]);
    return engine::Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
  }
  // The screen pixel at the centre of a UI element (by name, or by its path under the object
  // "under").
  static engine::Vector2 ScreenPointOf(engine::Transform* t) { return ScreenRectOf(t).center(); }
  engine::Vector2 ScreenPointOf(const std::string& name) { return ScreenPointOf(Find(name)->transform()); }
  engine::Vector2 ScreenPointIn(const std::string& under, const std::string& path) {
    engine::Transform* t = Find(under)->transform()->Find(path);
    EXPECT_NE(t, nullptr) << under << "/" << path;
    return t ? ScreenPointOf(t) : engine::Vector2{};
  }
  // The screen pixel where the main camera sees a world point.
  engine::Vector2 ScreenPointOf(engine::Vector3 world) {
    const engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint(world);
    return {screen.x, screen.y};
  }
  // A touch down and up at p, and the frames until what a button raised has been answered by a
  // listener (down, up and click, then the listener's next frame).
  void Tap(engine::Vector2 p) {
    engine::InputInjector::Tap(0, p);
    engine.RunFrames(3, kDt);
  }

  test_support::TempFolder dataFolder;  // made before the engine, removed after it
  engine::Engine engine;
};

}  // namespace scenetest
