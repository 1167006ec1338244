// Pointer dispatch: the topmost control that takes pointer input gets the press; press and
// release on it click it; the UI keeps its presses from the world.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "UITestScene.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/ui/Label.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using engine::Button;
using engine::Vector2;

class HitTestTest : public uitest::UITestScene {
 protected:
  void Count(Button* b, const std::string& name) {
    b->onClick.AddListener(b, [this, name] { clicks.push_back(name); });
  }
  std::vector<std::string> clicks;
};

TEST_F(HitTestTest, TopmostRaycastTargetDecidesWhoGetsThePress) {
  Button* below = ButtonAt("below", {100, 100}, {200, 200});
  Count(below, "below");
  Button* above = ButtonAt("above", {150, 150}, {200, 200});  // later sibling: drawn on top
  Count(above, "above");

  struct Case {
    const char* what;
    Vector2 at;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"only the lower one there", {120, 120}, {"below"}},
      {"overlap: the upper one", {200, 200}, {"above"}},
      {"only the upper one there", {330, 330}, {"above"}},
      {"nothing there", {600, 600}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clicks.clear();
    Click(c.at);
    EXPECT_EQ(clicks, c.expected);
  }
}

TEST_F(HitTestTest, ChildGraphicsPassThePressToTheirButtonAndLabelsDoNotBlock) {
  Button* b = ButtonAt("button", {100, 100}, {200, 100});
  Count(b, "button");
  ImageAt("icon", {10, 10}, {50, 50}, b->transform());  // raycast target inside the button
  auto* caption = Element("caption", {0, 0}, {400, 400})->gameObject()->AddComponent<engine::Label>();
  caption->SetText("over everything");  // a later sibling on top, but labels take no input

  Click({120, 120});  // on the icon
  Click({250, 150});  // under the caption
  EXPECT_EQ(clicks, (std::vector<std::string>{"button", "button"}));
}

TEST_F(HitTestTest, ABlockingImageOrAMovedReleaseClicksNothing) {
  Button* b = ButtonAt("button", {100, 100}, {200, 100});
  Count(b, "button");
  Button* other = ButtonAt("other", {400, 100}, {200, 100});
  Count(other, "other");
  ImageAt("curtain", {0, 0}, {150, 300});  // covers the left part of the button

  Click({120, 150});
  EXPECT_TRUE(clicks.empty());

  ui().InjectPointer({250, 150}, true);  // pressed on the button ...
  ui().InjectPointer({450, 150}, false);  // ... released on the other one
  engine.Step(1.0f / 60.0f);
  EXPECT_TRUE(clicks.empty());
}

// A non-interactable button takes the press and ignores it: the button below it is not
// clicked, and the press is still the UI's (the world does not see it).
TEST_F(HitTestTest, NonInteractableButtonSwallowsThePress) {
  Button* below = ButtonAt("below", {100, 100}, {300, 300});
  Count(below, "below");
  Button* locked = ButtonAt("locked", {150, 150}, {100, 100});
  Count(locked, "locked");
  locked->SetInteractable(false);

  ui().InjectPointer({200, 200}, true);
  engine.Step(1.0f / 60.0f);
  EXPECT_FALSE(locked->isPressed());
  EXPECT_TRUE(ui().IsPointerOverUI(0));
  ui().InjectPointer({200, 200}, false);
  engine.Step(1.0f / 60.0f);
  EXPECT_TRUE(clicks.empty());

  locked->SetInteractable(true);
  Click({200, 200});
  EXPECT_EQ(clicks, (std::vector<std::string>{"locked"}));
  locked->Press();
  locked->SetInteractable(false);
  locked->Press();  // not interactable: a press from code does nothing either
  EXPECT_EQ(clicks, (std::vector<std::string>{"locked", "locked"}));
}

TEST_F(HitTestTest, HigherSortingOrderCanvasIsOnTopAndMasksCutInput) {
  Button* base = ButtonAt("base", {100, 100}, {200, 200});
  Count(base, "base");
  // A canvas made later but sorted below the first one.
  auto* lowGo = scene().CreateGameObject<engine::RectTransform>("LowCanvas");
  lowGo->AddComponent<engine::Canvas>()->sortingOrder = -1;
  Button* low = ButtonAt("low", {100, 100}, {200, 200}, lowGo->transform());
  Count(low, "low");
  Click({150, 150});
  EXPECT_EQ(clicks, (std::vector<std::string>{"base"}));

  // A viewport mask cuts the part of a button outside it.
  engine::RectTransform* view = Element("view", {500, 500}, {100, 100});
  view->gameObject()->AddComponent<engine::RectMask>();
  Button* inside = ButtonAt("clipped", {0, 0}, {300, 100}, view);
  Count(inside, "clipped");
  clicks.clear();
  Click({550, 550});
  Click({700, 550});  // on the button's rectangle, outside the mask
  EXPECT_EQ(clicks, (std::vector<std::string>{"clipped"}));
}

// A camera canvas fills the camera's view in the world, and a world-space canvas is hit through
// the main camera; presses and drawing map through the camera either way.
TEST_F(HitTestTest, CanvasesSeenThroughACameraMapPixelsThroughIt) {
  engine::GameObject* camGo = scene().CreateGameObject("Main Camera");
  camGo->SetTag("MainCamera");
  camGo->transform()->SetPosition({0, 0, -10});
  auto* cam = camGo->AddComponent<engine::Camera>();
  canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = engine::Ref<engine::Camera>(cam);
  canvas->planeDistance = 10;
  Button* b = ButtonAt("button", {440, 860}, {200, 200});  // centred on the screen
  Count(b, "camera");
  ui().UpdateLayout();
  EXPECT_NEAR(canvasRect()->position().z, 0.0f, 1e-3f);  // 10 in front of the camera
  EXPECT_LT(canvasRect()->lossyScale().x, 0.05f);        // world units, not pixels
  Click({540, 960});
  Click({700, 960});
  EXPECT_EQ(clicks, (std::vector<std::string>{"camera"}));
  ui().BuildDrawList();
  const auto& item = ui().drawList().back();
  EXPECT_NEAR(item.corners[0].x, 440, 0.1f);
  EXPECT_NEAR(item.corners[2].y, 1060, 0.1f);

  auto* worldGo = scene().CreateGameObject<engine::RectTransform>("NameCard");
  worldGo->AddComponent<engine::Canvas>()->renderMode = engine::RenderMode::WorldSpace;
  auto* card = static_cast<engine::RectTransform*>(worldGo->transform());
  card->SetSizeDelta({2, 1});
  card->SetPosition({3, 0, 0});  // right of the screen centre, on the camera's focal plane
  Button* onCard = ButtonAt("cardButton", {0, 0}, {2, 1}, card);
  Count(onCard, "world");
  const engine::Vector3 sp = cam->WorldToScreenPoint({3, 0, 0});
  Click({sp.x, sp.y});
  EXPECT_EQ(clicks.back(), "world");

  // A world-space canvas belongs to the world: under every screen canvas, for presses and drawing.
  card->SetPosition({0, 0, 0});  // behind the camera canvas's button
  Click({540, 960});
  EXPECT_EQ(clicks.back(), "camera");
  ui().BuildDrawList();
  EXPECT_EQ(ui().drawList().front().source, onCard->GetComponent<engine::Image>());
  EXPECT_EQ(ui().drawList().back().source, b->GetComponent<engine::Image>());
}

// A world tapper reading the pointer in Update skips presses that the UI took.
class WorldTapper : public engine::Component {
 public:
  int taps = 0;
  bool down = false;
  void Update() override {
    auto& ui = engine::Engine::Instance().GetModule<engine::UIModule>();
    if (down && !ui.IsPointerOverUI(0)) ++taps;
    down = false;
  }
};

TEST_F(HitTestTest, PressesOnTheUiNeverReachTheWorld) {
  Button* b = ButtonAt("button", {100, 100}, {200, 200});
  Count(b, "button");
  auto* tapper = scene().CreateGameObject("world")->AddComponent<WorldTapper>();
  engine.Step(1.0f / 60.0f);

  const Vector2 points[] = {{150, 150}, {800, 800}};
  for (Vector2 p : points) {
    ui().InjectPointer(p, true);
    tapper->down = true;
    engine.Step(1.0f / 60.0f);
    ui().InjectPointer(p, false);
    tapper->down = true;  // the release frame too
    engine.Step(1.0f / 60.0f);
  }
  EXPECT_EQ(clicks, (std::vector<std::string>{"button"}));
  EXPECT_EQ(tapper->taps, 2);  // both frames of the press outside the UI only
  EXPECT_FALSE(ui().IsPointerOverUI());
}

// Touches from the input module: a tap on a button clicks it, and a world handler that reads
// the touches sees the UI's fingers as over the UI in every frame of the touch.
class TouchTapper : public engine::Component {
 public:
  std::vector<engine::TouchPhase> worldPhases;
  void Update() override {
    auto& ui = engine::Engine::Instance().GetModule<engine::UIModule>();
    for (const engine::Touch& t : engine::Input::touches())
      if (!ui.IsPointerOverUI(t.fingerId)) worldPhases.push_back(t.phase);
  }
};

TEST_F(HitTestTest, TouchesFromTheInputModuleClickAndStayOffTheWorld) {
  Button* b = ButtonAt("button", {100, 100}, {200, 200});
  Count(b, "button");
  auto* tapper = scene().CreateGameObject("world")->AddComponent<TouchTapper>();
  engine::InputInjector::Tap(0, {150, 150});
  engine.RunFrames(3);
  EXPECT_EQ(clicks, (std::vector<std::string>{"button"}));
  EXPECT_TRUE(tapper->worldPhases.empty());

  engine::InputInjector::TouchBegin(1, {800, 800});  // on nothing: the world's
  engine.RunFrames(2);
  engine::InputInjector::TouchMove(1, {150, 150});  // slides onto the button, lifts there
  engine::InputInjector::TouchEnd(1);
  engine.RunFrames(3);
  EXPECT_EQ(clicks.size(), 1u);  // pressed elsewhere: no click
  ASSERT_FALSE(tapper->worldPhases.empty());
  EXPECT_EQ(tapper->worldPhases.front(), engine::TouchPhase::Began);

  engine::InputInjector::TouchBegin(2, {150, 150});
  engine.RunFrames(1);
  engine::InputInjector::TouchCancel(2);
  engine.RunFrames(2);
  EXPECT_EQ(clicks.size(), 1u);  // a cancelled touch clicks nothing
}

TEST_F(HitTestTest, ClickListenersThatThrowAreLoggedAndTheOthersRun) {
  Button* b = ButtonAt("button", {100, 100}, {100, 100});
  b->onClick.AddPersistentListener([] { throw std::runtime_error("boom"); });
  engine::LogCapture log;
  Click({150, 150});
  EXPECT_TRUE(log.ContainsFragment("boom"));
  EXPECT_TRUE(log.ContainsFragment("button"));
}

TEST_F(HitTestTest, RemoveAllListenersKeepsSceneBoundOnes) {
  Button* b = ButtonAt("button", {100, 100}, {100, 100});
  b->onClick.AddPersistentListener([this] { clicks.push_back("scene"); });
  b->onClick.AddListener(this, [this] { clicks.push_back("runtime"); });
  Click({150, 150});
  b->onClick.RemoveAllListeners();
  Click({150, 150});
  EXPECT_EQ(clicks, (std::vector<std::string>{"scene", "runtime", "scene"}));
}

TEST_F(HitTestTest, DrawListFollowsDrawingOrderWithTintsAndClips) {
  engine::Image* back = ImageAt("back", {0, 0}, {100, 100});
  back->SetColor({1, 0, 0, 1});
  Button* b = ButtonAt("button", {10, 10}, {50, 50});
  b->colors.disabledColor = {0.5f, 0.5f, 0.5f, 0.5f};
  b->SetInteractable(false);
  auto* text = Element("text", {0, 0}, {50, 20}, b->transform())->gameObject()->AddComponent<engine::Label>();
  text->SetText("OK");
  text->fontSize = 30;
  canvas->SetScaleFactor(2.0f);
  engine.Step(1.0f / 60.0f);

  const auto& items = ui().drawList();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].source, back);
  EXPECT_EQ(items[1].source, b->targetGraphic.Get());
  EXPECT_EQ(items[1].color, engine::Color(0.5f, 0.5f, 0.5f, 0.5f));
  EXPECT_EQ(items[2].kind, engine::UIDrawItem::Kind::Text);
  EXPECT_EQ(items[2].text, "OK");
  EXPECT_FLOAT_EQ(items[2].fontSize, 60.0f);  // canvas units at scale 2
  EXPECT_FLOAT_EQ(items[1].corners[2].x, 120.0f);
}

// The UI passes keep what they looked up on each element until something changes: every kind of
// change made after they ran shows in the next frame's drawing list.
struct UIChange {
  const char* what;
  // Changes the tree made of images "a" and "b" (a drawn first) and an empty element "c" with
  // two children "c1" and "c2" (images, laid on each other).
  void (*change)(engine::RectTransform* a, engine::RectTransform* b, engine::RectTransform* c);
  std::vector<std::string> drawn;  // the drawing list's sources by name, in order
  bool clipped;                    // whether c1's item is clipped
  bool arranged;                   // whether c2 lies above c1 (a column)
};

class UIChangeTest : public HitTestTest, public ::testing::WithParamInterface<UIChange> {};

TEST_P(UIChangeTest, TheNextFrameShowsIt) {
  engine::RectTransform* a = ImageAt("a", {0, 0}, {100, 100})->rectTransform();
  engine::RectTransform* b = ImageAt("b", {200, 0}, {100, 100})->rectTransform();
  engine::RectTransform* c = Element("c", {400, 0}, {100, 200});
  ImageAt("c1", {0, 0}, {100, 50}, c);
  ImageAt("c2", {0, 0}, {100, 50}, c);
  engine.Step(1.0f / 60.0f);
  ASSERT_EQ(ui().drawList().size(), 4u);

  GetParam().change(a, b, c);
  engine.Step(1.0f / 60.0f);
  std::vector<std::string> drawn;
  bool clipped = false;
  for (const auto& item : ui().drawList()) {
    drawn.push_back(item.source->gameObject()->name());
    if (drawn.back() == "c1") clipped = item.clipped;
  }
  EXPECT_EQ(drawn, GetParam().drawn);
  EXPECT_EQ(clipped, GetParam().clipped);
  engine::Vector3 c1[4], c2[4];
  static_cast<engine::RectTransform*>(c->GetChild(0))->GetWorldCorners(c1);
  static_cast<engine::RectTransform*>(c->GetChild(1))->GetWorldCorners(c2);
  EXPECT_EQ(c1[0].y != c2[0].y, GetParam().arranged);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, UIChangeTest,
    ::testing::Values(
        UIChange{"nothing", [](auto*, auto*, auto*) {}, {"a", "b", "c1", "c2"}, false, false},
        UIChange{"an image added to an element without one",
                 [](auto*, auto*, engine::RectTransform* c) { c->gameObject()->AddComponent<engine::Image>(); },
                 {"a", "b", "c", "c1", "c2"}, false, false},
        UIChange{"an image destroyed",
                 [](engine::RectTransform* a, auto*, auto*) { engine::Destroy(a->gameObject()->GetComponent<engine::Image>()); },
                 {"b", "c1", "c2"}, false, false},
        UIChange{"a sibling moved last", [](engine::RectTransform* a, auto*, auto*) { a->SetAsLastSibling(); },
                 {"b", "c1", "c2", "a"}, false, false},
        UIChange{"an element moved under another",
                 [](engine::RectTransform* a, engine::RectTransform* b, auto*) { a->SetParent(b); },
                 {"b", "a", "c1", "c2"}, false, false},
        UIChange{"an element hidden", [](engine::RectTransform* a, auto*, auto*) { a->gameObject()->SetActive(false); },
                 {"b", "c1", "c2"}, false, false},
        UIChange{"a mask added", [](auto*, auto*, engine::RectTransform* c) { c->gameObject()->AddComponent<engine::RectMask>(); },
                 {"a", "b", "c1", "c2"}, true, false},
        UIChange{"a layout group added",
                 [](auto*, auto*, engine::RectTransform* c) { c->gameObject()->AddComponent<engine::VerticalLayoutGroup>(); },
                 {"a", "b", "c1", "c2"}, false, true}),
    [](const auto& testCase) {
      std::string name = testCase.param.what;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

}  // namespace
