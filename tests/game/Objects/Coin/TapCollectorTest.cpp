// The tap collector: the first finger's ray, the layer mask, shielding, and collect-once.
#include "Objects/Coin/TapCollector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoinTestKit.h"
#include "Objects/ICollectable.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace {

using coin_test::CoinScene;
using Objects::Coin::TapCollector;

// Counts every call and otherwise collects as the base does.
class CountingCollectable : public Objects::ICollectable {
 public:
  // The count goes up before the base is called, so repeated hits are counted even when the object
  // was already collected. That lets a test tell how often the ray hit from how often something
  // was collected.
  void OnCollect() override {
    ++calls;
    ICollectable::OnCollect();
  }
  int calls = 0;
};

constexpr int kCollectable = 8;
// Layers are bit positions in the mask. The mask 1 << 8 is 256, while layer 9 is bit 512 and so
// falls outside it.
constexpr int kOther = 9;

// A main camera looking down at the origin and a tap collector taking layer kCollectable.
class TapScene {
 public:
  TapScene() {
    scene.MainCamera();
    collector = scene.engine.ActiveScene().CreateGameObject("TapCollector")->AddComponent<TapCollector>();
    collector->CollectableLayerMask = 1 << kCollectable;
  }
  // A 4 cm box at (x, y, 0) on a layer, with a counting collectable unless bare.
  engine::GameObject* Box(const std::string& name, float x, float y, int layer, bool collectable = true) {
    engine::GameObject* go = scene.engine.ActiveScene().CreateGameObject(name);
    go->SetLayer(layer);
    go->transform()->SetPosition({x, y, 0});
    go->AddComponent<engine::BoxCollider>()->SetSize({0.04f, 0.04f, 0.04f});
    if (collectable) go->AddComponent<CountingCollectable>();
    return go;
  }
  // The component is used without a null check, so this is only for boxes made with a collectable
  // or objects given one by hand.
  static int Calls(engine::GameObject* go) { return go->GetComponent<CountingCollectable>()->calls; }
  void Frames(int n) { scene.engine.RunFrames(n); }

  CoinScene scene;
  TapCollector* collector = nullptr;
};

// The test framework builds a new fixture object for every test, so each one starts with its own
// engine, camera and collector.
class TapCollectorTest : public ::testing::Test, public TapScene {};

TEST_F(TapCollectorTest, ATapCollectsTheObjectUnderItOnceAndLogsIt) {
  engine::GameObject* target = Box("Target", 0.1f, 0, kCollectable);
  engine::GameObject* other = Box("Other", -0.1f, 0, kCollectable);
  engine::LogCapture log;
  engine::InputInjector::Tap(0, CoinScene::ScreenOf(target->transform()->position()));
  // The tap takes two frames, one for the begin and one for the end. The third frame shows that
  // nothing more is hit afterwards. Two calls but a single log line mean the second hit collects
  // nothing.
  Frames(3);
  EXPECT_EQ(Calls(target), 2) << "began and ended frames both hit";
  EXPECT_EQ(Calls(other), 0);
  EXPECT_EQ(log.Texts(), std::vector<std::string>{"Collectd Target"});
}

TEST_F(TapCollectorTest, AHeldFingerKeepsHittingEveryFrame) {
  engine::GameObject* target = Box("Target", 0, 0, kCollectable);
  engine::InputInjector::TouchBegin(0, CoinScene::ScreenOf(target->transform()->position()));
  Frames(5);
  EXPECT_EQ(Calls(target), 5);
  engine::InputInjector::TouchEnd(0);
  Frames(3);
  // Five held frames give five hits and the frame in which the finger lifts gives the sixth. The
  // two frames after that add none.
  EXPECT_EQ(Calls(target), 6);
}

TEST_F(TapCollectorTest, OnlyTheFirstFingerCounts) {
  engine::GameObject* first = Box("First", 0.1f, 0, kCollectable);
  engine::GameObject* second = Box("Second", -0.1f, 0, kCollectable);
  engine::InputInjector::TouchBegin(0, CoinScene::ScreenOf(first->transform()->position()));
  engine::InputInjector::TouchBegin(1, CoinScene::ScreenOf(second->transform()->position()));
  Frames(2);
  EXPECT_EQ(Calls(first), 2);
  EXPECT_EQ(Calls(second), 0);
}

TEST(TapCollectorMaskTest, TheMaskDecidesWhatTheRayMeetsFirst) {
  struct Case {
    const char* name;
    int blockerLayer;  // a box above the collectable one
    bool blockerCollectable;
    int expectedBelow;
    int expectedBlocker;
  };
  const Case cases[] = {
      {"a box on another layer is passed through", kOther, false, 1, 0},
      {"a collectable on another layer is passed through", kOther, true, 1, 0},
      {"a bare box on the mask shields what lies behind", kCollectable, false, 0, 0},
      {"the nearest collectable on the mask is taken", kCollectable, true, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TapScene fresh;
    auto box = [&](const char* name, float y, int layer, bool collectable) { return fresh.Box(name, 0, y, layer, collectable); };
    engine::GameObject* below = box("Below", 0, kCollectable, true);
    // The camera looks down from y = 1, so the ray reaches the blocker at y = 0.2 before the box
    // at y = 0. Both are centred on the tapped point, which leaves the layer and the collectable
    // to decide the result.
    engine::GameObject* blocker = box("Blocker", 0.2f, c.blockerLayer, c.blockerCollectable);
    engine::InputInjector::Tap(0, CoinScene::ScreenOf({0, 0, 0}));
    fresh.Frames(2);
    // A tap hits in both its frames, so the count is reduced to hit or not hit before it is
    // compared.
    EXPECT_EQ(below->GetComponent<CountingCollectable>()->calls > 0 ? 1 : 0, c.expectedBelow);
    // A bare blocker has no counter to read, so its expectedBlocker is not checked.
    if (c.blockerCollectable) {
      EXPECT_EQ(blocker->GetComponent<CountingCollectable>()->calls > 0 ? 1 : 0, c.expectedBlocker);
    }
  }
}

TEST_F(TapCollectorTest, TheCollectableOfAChildColliderIsFoundOnItsBody) {
  engine::GameObject* body = scene.engine.ActiveScene().CreateGameObject("Body");
  body->SetLayer(kCollectable);
  body->AddComponent<CountingCollectable>();
  // Without gravity the body stays under the tapped point for both frames. It has no collider of
  // its own, so the ray can only hit the child part, and the collectable must be found from there.
  body->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
  engine::GameObject* part = scene.engine.ActiveScene().CreateGameObject("Part", body->transform());
  part->SetLayer(kCollectable);
  part->AddComponent<engine::BoxCollider>()->SetSize({0.04f, 0.04f, 0.04f});
  engine::InputInjector::Tap(0, CoinScene::ScreenOf({0, 0, 0}));
  Frames(2);
  EXPECT_EQ(Calls(body), 2);
}

// A touch that began on a UI element taking presses is the UI's for its whole life, wherever
// it moves; one that began on the world keeps hitting, also over the UI.
TEST(TapCollectorUITest, ATouchThatBeganOnTheUIReachesNothingBehindIt) {
  enum class Cover { Button, BlockingImage, Label };
  struct Case {
    const char* name;
    Cover cover;        // what lies over the target on the screen
    bool beginOnCover;  // the touch begins on it (else beside it, on the world, then moves on it)
    // The four frames are the begin, two after the move and the end. The sliding touch misses the
    // target in its first frame, beside it, and hits in the other three. The caption lets all four
    // through.
    int expectedHits;   // hits of the target over the touch's four frames
  };
  const Case cases[] = {
      {"a press on a button over the target", Cover::Button, true, 0},
      {"a press on a panel that blocks presses", Cover::BlockingImage, true, 0},
      {"a press on a caption (labels take none)", Cover::Label, true, 4},
      {"a press on the world that slides onto a button", Cover::Button, false, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TapScene fresh;
    engine::GameObject* target = fresh.Box("Target", 0, 0, kCollectable);
    const engine::Vector2 over = CoinScene::ScreenOf({0, 0, 0});
    engine::GameObject* canvasObject = fresh.scene.engine.ActiveScene().CreateGameObject<engine::RectTransform>("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    engine::GameObject* cover = fresh.scene.engine.ActiveScene().CreateGameObject<engine::RectTransform>("Cover", canvasObject->transform());
    auto* rt = static_cast<engine::RectTransform*>(cover->transform());
    // With both anchors in the canvas corner and the pivot in the middle, the anchored position is
    // the cover's centre measured from that corner. The target's screen point can therefore be
    // used as it is.
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({120, 120});
    rt->SetAnchoredPosition(over);
    if (c.cover == Cover::Label) {
      cover->AddComponent<engine::Label>()->SetText("caption");
    } else {
      cover->AddComponent<engine::Image>();
      if (c.cover == Cover::Button) cover->AddComponent<engine::Button>();
    }
    fresh.Frames(1);
    // The cover reaches 60 from its centre, so a point 200 above it is clear of the cover by 140.
    const engine::Vector2 beside = over + engine::Vector2(0, 200);
    engine::InputInjector::TouchBegin(0, c.beginOnCover ? over : beside);
    fresh.Frames(1);
    engine::InputInjector::TouchMove(0, over);
    fresh.Frames(2);
    engine::InputInjector::TouchEnd(0, over);
    fresh.Frames(1);
    EXPECT_EQ(TapScene::Calls(target), c.expectedHits);
  }
}

}  // namespace
