// RectTransform placement: anchors, pivot, stretch, parent resizes, re-parenting; screen canvas.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

// gtest builds a fresh fixture for each TEST_F, so every test starts with its own engine and
// nothing made in one scene reaches the next. The tests build small trees with Make, change one
// placement input and read the result back through rect(), localPosition() or world corners. No
// layout update or frame step is run in between, so the values must be right as soon as they are
// read.
class RectTransformTest : public ::testing::Test {
 protected:
  // The cast relies on CreateGameObject<RectTransform> giving the object a RectTransform as its
  // transform. Without a parent the element is a root of the active scene.
  RectTransform* Make(const char* name, engine::Transform* parent = nullptr) {
    return static_cast<RectTransform*>(engine.ActiveScene().CreateGameObject<RectTransform>(name, parent)->transform());
  }
  // The member shares its name with the namespace. `engine.` means this object, while `engine::`
  // still finds the namespace, because lookup before `::` ignores variables.
  engine::Engine engine;
};

// EXPECT rather than ASSERT, so both axes are reported and the test goes on. A failure points at
// these lines, which is why the table loops add SCOPED_TRACE.
void ExpectV2(Vector2 actual, Vector2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// Size is the anchor span times the parent's size, plus sizeDelta. Local position is the point at
// the pivot's fraction of the anchor span, plus the anchored position. For "stretch pivot
// lower-left" that gives 400 - 20 = 380 by 200 - 20 = 180, placed at (-200 + 10, -100 + 10) =
// (-190, -90).
TEST_F(RectTransformTest, PlacementFromAnchorsPivotAndSize) {
  struct Case {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    Vector2 localXY;  // expected local position
    Vector2 size;     // expected rectangle size
  };
  // Parent: 400 x 200, pivot at its centre, so its rectangle spans (-200,-100)..(200,100).
  const Case cases[] = {
      {"centre pin", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {50, 30}, {10, 20}, {50, 30}},
      {"lower-left pin", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {50, 30}, {-195, -95}, {50, 30}},
      {"upper-right pin, pivot 1", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 30}, {190, 90}, {50, 30}},
      {"full stretch with inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {0, 0}, {380, 160}},
      {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 40}, {0, 100}, {400, 40}},
      {"stretch pivot lower-left", {0, 0}, {1, 1}, {0, 0}, {10, 10}, {-20, -20}, {-190, -90}, {380, 180}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RectTransform* parent = Make("parent");
    parent->SetSizeDelta({400, 200});
    RectTransform* rt = Make("child", parent);
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetSizeDelta(c.sizeDelta);
    rt->SetAnchoredPosition(c.anchored);
    ExpectV2({rt->localPosition().x, rt->localPosition().y}, c.localXY);
    ExpectV2(rt->rect().size(), c.size);
    // The rectangle is measured from the element's own pivot: pivot (1, 1) with size 50 x 30
    // starts at (-50, -30), wherever the element sits in its parent.
    ExpectV2(rt->rect().position(), {-c.pivot.x * c.size.x, -c.pivot.y * c.size.y});
    ExpectV2(rt->anchoredPosition(), c.anchored);
    const unsigned version = rt->version();
    rt->SetAnchoredPosition(c.anchored);  // what it has: the transform is left untouched
    EXPECT_EQ(rt->version(), version);
    // A real move must change the version; otherwise a counter that never changes would pass the
    // check above.
    rt->SetAnchoredPosition(c.anchored + Vector2{1, 0});
    EXPECT_NE(rt->version(), version);
  }
}

// A rectangle read before a change above it is measured again after it.
TEST_F(RectTransformTest, RectFollowsEveryChangeAboveIt) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas can't capture and reach the tree only through these
    // three arguments.
    void (*change)(RectTransform* root, RectTransform* panel, RectTransform* other);
    Vector2 leafSize;
  };
  // The leaf is always 20 smaller than the panel on each axis. Narrowed anchors give a panel of
  // 0.5 * 400 = 200 and a leaf of 180; an offset of -100 gives 300 and 280. Under the 1000 x 1000
  // parent the panel keeps its stretch anchors and zero sizeDelta, so the leaf becomes 980 x 980.
  const Case cases[] = {
      {"nothing", [](RectTransform*, RectTransform*, RectTransform*) {}, {380, 180}},
      {"root resized", [](RectTransform* root, RectTransform*, RectTransform*) { root->SetSizeDelta({800, 600}); }, {780, 580}},
      {"panel's anchors narrowed",
       [](RectTransform*, RectTransform* panel, RectTransform*) { panel->SetAnchors({0, 0}, {0.5f, 1}); }, {180, 180}},
      {"panel sized with its anchors",
       [](RectTransform*, RectTransform* panel, RectTransform*) {
         panel->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
       },
       {80, 180}},
      {"panel's offset moved", [](RectTransform*, RectTransform* panel, RectTransform*) { panel->SetOffsetMax({-100, 0}); },
       {280, 180}},
      {"panel moved under a bigger parent",
       [](RectTransform*, RectTransform* panel, RectTransform* other) { panel->SetParent(other, false); }, {980, 980}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RectTransform* root = Make("root");
    root->SetSizeDelta({400, 200});
    RectTransform* other = Make("other");
    other->SetSizeDelta({1000, 1000});
    RectTransform* panel = Make("panel", root);
    panel->SetAnchors({0, 0}, {1, 1});
    panel->SetSizeDelta({0, 0});
    RectTransform* leaf = Make("leaf", panel);
    leaf->SetAnchors({0, 0}, {1, 1});
    leaf->SetSizeDelta({-20, -20});
    // This read has to come before the change: it gives the leaf a measured rectangle that could
    // go stale. Without it the later checks would only test a first measurement.
    ExpectV2(leaf->rect().size(), {380, 180});
    c.change(root, panel, other);
    ExpectV2(leaf->rect().size(), c.leafSize);
    ExpectV2(leaf->size(), c.leafSize);
  }
}

TEST_F(RectTransformTest, ParentResizeKeepsAnchoredPositionsDownTheTree) {
  RectTransform* root = Make("root");
  root->SetSizeDelta({400, 200});
  RectTransform* panel = Make("panel", root);
  panel->SetAnchors({0, 0}, {1, 1});
  panel->SetSizeDelta({0, 0});
  RectTransform* corner = Make("corner", panel);
  corner->SetAnchors({1, 1}, {1, 1});
  corner->SetPivot({1, 1});
  corner->SetSizeDelta({20, 20});
  corner->SetAnchoredPosition({-5, -5});

  // Only the root is touched; the panel and the corner must follow through their anchors.
  root->SetSizeDelta({800, 600});

  ExpectV2(panel->rect().size(), {800, 600});
  ExpectV2(corner->anchoredPosition(), {-5, -5});
  // The panel's upper-right corner is now (400, 300) from its centre; adding (-5, -5) gives (395,
  // 295). World and local values agree because the root sits unscaled at the origin.
  ExpectV2({corner->localPosition().x, corner->localPosition().y}, {395, 295});
  Vector3 wc[4];
  corner->GetWorldCorners(wc);
  ExpectV2({wc[2].x, wc[2].y}, {395, 295});  // upper-right corner 5 units in from the root's
  // Index 0 is the lower-left corner, 20 units back from the upper-right one on both axes.
  ExpectV2({wc[0].x, wc[0].y}, {375, 275});
}

TEST_F(RectTransformTest, OffsetsAndSetSizeWithCurrentAnchors) {
  RectTransform* parent = Make("parent");
  parent->SetSizeDelta({300, 100});
  RectTransform* rt = Make("rt", parent);
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetOffsetMin({10, 5});
  rt->SetOffsetMax({-20, -15});
  // The offsets are insets from the anchors' corners: 300 - 10 - 20 = 270 wide and 100 - 5 - 15 =
  // 80 high.
  ExpectV2(rt->rect().size(), {270, 80});
  ExpectV2(rt->offsetMin(), {10, 5});
  ExpectV2(rt->offsetMax(), {-20, -15});
  // The anchors still span the parent's 300, so a width of 100 means a horizontal sizeDelta of
  // -200. The other axis must keep its 80.
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
  EXPECT_NEAR(rt->rect().width, 100, 1e-3f);
  EXPECT_NEAR(rt->rect().height, 80, 1e-3f);
}

TEST_F(RectTransformTest, ReparentKeepingOrDroppingWorldPlacement) {
  RectTransform* a = Make("a");
  a->SetLocalPosition({100, 0, 0});
  RectTransform* b = Make("b");
  b->SetLocalPosition({0, 300, 0});
  b->SetLocalScale({2, 2, 1});

  RectTransform* kept = Make("kept", a);
  kept->SetAnchoredPosition({10, 10});
  // Taken before the move, as (110, 10), for comparison afterwards.
  const Vector3 world = kept->position();
  kept->SetParent(b, true);
  EXPECT_NEAR(kept->position().x, world.x, 1e-3f);
  EXPECT_NEAR(kept->position().y, world.y, 1e-3f);
  // Under a parent scaled by 2, an unchanged world scale means the local scale was halved.
  EXPECT_NEAR(kept->lossyScale().x, 1.0f, 1e-5f);

  RectTransform* dropped = Make("dropped", a);
  dropped->SetAnchoredPosition({10, 10});
  // With false the anchored position is kept and the world position is whatever the new parent
  // makes of it.
  dropped->SetParent(b, false);
  ExpectV2(dropped->anchoredPosition(), {10, 10});
  EXPECT_NEAR(dropped->position().x, 20.0f, 1e-3f);   // 2 * 10
  EXPECT_NEAR(dropped->position().y, 320.0f, 1e-3f);  // 300 + 2 * 10
}

TEST_F(RectTransformTest, ScreenCanvasMapsPixelsToCanvasUnits) {
  auto* go = engine.ActiveScene().CreateGameObject<RectTransform>("canvas");
  auto* canvas = go->AddComponent<engine::Canvas>();
  canvas->SetScaleFactor(2.0f);
  // The screen size is handed to the canvas directly. Its rectangle is the pixels divided by the
  // scale factor: 1080 / 2 = 540 and 1920 / 2 = 960.
  canvas->ApplyScreenSize({1080, 1920});
  auto* rt = static_cast<RectTransform*>(go->transform());
  ExpectV2(rt->rect().size(), {540, 960});
  // The screen's lower-left corner is the canvas rectangle's lower-left corner.
  ExpectV2(canvas->ScreenToCanvasPoint({0, 0}), {-270, -480});
  // Canvas points are measured from the centre: 1080 / 2 - 270 = 270 and 1920 / 2 - 480 = 480.
  ExpectV2(canvas->ScreenToCanvasPoint({1080, 1920}), {270, 480});

  RectTransform* button = Make("button", rt);
  button->SetAnchors({0, 0}, {0, 0});
  button->SetPivot({0, 0});
  button->SetSizeDelta({100, 50});
  button->SetAnchoredPosition({20, 30});
  Vector3 wc[4];
  button->GetWorldCorners(wc);
  ExpectV2({wc[0].x, wc[0].y}, {40, 60});  // canvas units times the scale factor = pixels
  // The far corner scales position and size together: (20 + 100) * 2 = 240 and (30 + 50) * 2 =
  // 160.
  ExpectV2({wc[2].x, wc[2].y}, {240, 160});
}

}  // namespace
