#pragma once
// A small fixture for UI tests: an engine, a screen-space canvas over the 1080 x 1920 screen
// (scale 1, so canvas units are pixels) and helpers that make elements placed by their
// lower-left corner in screen pixels.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIModule.h"

namespace uitest {

class UITestScene : public ::testing::Test {
 protected:
  UITestScene() {
    engine::Screen::Reset();
    canvasObject = scene().CreateGameObject<engine::RectTransform>("Canvas");
    canvas = canvasObject->AddComponent<engine::Canvas>();
    ui().UpdateLayout();
  }
  ~UITestScene() override { engine::Screen::Reset(); }

  engine::Scene& scene() { return engine.ActiveScene(); }
  engine::UIModule& ui() { return engine.GetModule<engine::UIModule>(); }
  engine::RectTransform* canvasRect() { return static_cast<engine::RectTransform*>(canvasObject->transform()); }

  // An element whose lower-left corner sits at `pos` from its parent's lower-left corner.
  engine::RectTransform* Element(const char* name, engine::Vector2 pos, engine::Vector2 size,
                                 engine::Transform* parent = nullptr) {
    auto* go = scene().CreateGameObject<engine::RectTransform>(name, parent ? parent : canvasObject->transform());
    auto* rt = static_cast<engine::RectTransform*>(go->transform());
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
  }
  engine::Image* ImageAt(const char* name, engine::Vector2 pos, engine::Vector2 size, engine::Transform* parent = nullptr) {
    return Element(name, pos, size, parent)->gameObject()->AddComponent<engine::Image>();
  }
  engine::Button* ButtonAt(const char* name, engine::Vector2 pos, engine::Vector2 size, engine::Transform* parent = nullptr) {
    engine::Image* img = ImageAt(name, pos, size, parent);
    return img->gameObject()->AddComponent<engine::Button>();
  }
  // Press and release at p, handled in the next frame.
  void Click(engine::Vector2 p) {
    ui().InjectClick(p);
    engine.Step(1.0f / 60.0f);
  }

  engine::Engine engine;
  engine::GameObject* canvasObject = nullptr;
  engine::Canvas* canvas = nullptr;
};

inline void ExpectCorners(const engine::RectTransform* rt, engine::Rect expected) {
  engine::Vector3 c[4];
  rt->GetWorldCorners(c);
  EXPECT_NEAR(c[0].x, expected.xMin(), 1e-2f) << rt->gameObject()->name();
  EXPECT_NEAR(c[0].y, expected.yMin(), 1e-2f) << rt->gameObject()->name();
  EXPECT_NEAR(c[2].x, expected.xMax(), 1e-2f) << rt->gameObject()->name();
  EXPECT_NEAR(c[2].y, expected.yMax(), 1e-2f) << rt->gameObject()->name();
}

}  // namespace uitest
