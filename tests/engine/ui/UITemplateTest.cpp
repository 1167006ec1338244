// UI templates: a template whose root is a RectTransform places its instances relative to the
// rectangle they are made under, and its prototype is a UI element too.
#include <gtest/gtest.h>

#include <memory>

#include "UITestScene.h"
#include "engine/core/Prefab.h"

namespace {

using engine::Prefab;
using engine::RectTransform;

class UITemplateTest : public uitest::UITestScene {};

std::shared_ptr<Prefab> Tile(bool rectRoot) {
  auto builder = [](engine::GameObject& root) {
    auto* rt = dynamic_cast<RectTransform*>(root.transform());
    if (!rt) return;
    rt->SetAnchors({1, 1}, {1, 1});  // pinned to the parent's upper-right corner
    rt->SetPivot({1, 1});
    rt->SetSizeDelta({100, 40});
    rt->SetAnchoredPosition({-10, -20});
    root.AddComponent<engine::Image>();
  };
  if (rectRoot) return std::make_shared<Prefab>("Tile", builder, Prefab::RootOn<RectTransform>{});
  return std::make_shared<Prefab>("Tile", builder);
}

TEST_F(UITemplateTest, RectRootIsPlacedAgainstTheParentRectangle) {
  RectTransform* panel = Element("Panel", {200, 300}, {400, 500});
  std::shared_ptr<Prefab> tile = Tile(true);
  for (int i = 0; i < 2; ++i) {
    engine::GameObject* go = tile->Instantiate(panel);
    auto* rt = dynamic_cast<RectTransform*>(go->transform());
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->parent(), panel);
    EXPECT_EQ(go->name(), "Tile(Clone)");
    // Panel spans x 200..600, y 300..800: the tile's upper-right corner is 10 left of and 20
    // below the panel's.
    uitest::ExpectCorners(rt, engine::Rect(490, 740, 100, 40));
  }
  EXPECT_NE(dynamic_cast<RectTransform*>(tile->prototype().transform()), nullptr);
  EXPECT_FALSE(tile->prototype().activeInHierarchy());
}

TEST_F(UITemplateTest, PlainTemplatesKeepATransformRoot) {
  engine::GameObject* go = Tile(false)->Instantiate(canvasRect());
  EXPECT_EQ(dynamic_cast<RectTransform*>(go->transform()), nullptr);
  EXPECT_EQ(go->transform()->parent(), canvasRect());
}

}  // namespace
