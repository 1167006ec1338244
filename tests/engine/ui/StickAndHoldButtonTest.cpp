// The on-screen stick (its value from the finger's place, reported every frame, centred again
// on release) and the hold button (press, a hold each frame, exactly one release).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UITestScene.h"
#include "engine/core/ActivationBatch.h"
#include "engine/ui/HoldButton.h"
#include "engine/ui/OnScreenStick.h"

namespace {

using engine::Vector2;
// Drives the two touch controls by injecting pointer events into the UI module and stepping the
// engine, then reads back what the controls reported. Each fixture places its control at the same
// spot, so (200, 200) is the centre in both, and records the callbacks in a vector. Injected
// presses and moves are followed by a frame before the result is checked, while disabling the
// stick has to act at once.
constexpr float kDt = 1.0f / 60.0f;

class StickTest : public uitest::UITestScene {
 protected:
  StickTest() {
    // Lives until the constructor returns, so it spans the whole wiring, including the handle and
    // the listener that are set after the component is added.
    engine::ActivationBatch batch;
    engine::RectTransform* rt = ImageAt("Stick", {100, 100}, {200, 200})->rectTransform();  // centre (200, 200), radius 100
    stick = rt->gameObject()->AddComponent<engine::OnScreenStick>();
    engine::RectTransform* knob = Element("Handle", {0, 0}, {40, 40}, rt);
    // Element pins to the parent's lower-left corner. Re-anchoring to the centre makes the knob's
    // anchored position its offset from the stick's centre, which the tests compare with the value
    // times the radius.
    knob->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    knob->SetPivot({0.5f, 0.5f});
    stick->handle = engine::Ref<engine::RectTransform>(knob);
    stick->onValue.AddListener(stick, [this](Vector2 v) { reports.push_back(v); });
  }
  engine::OnScreenStick* stick = nullptr;
  std::vector<Vector2> reports;
};

TEST_F(StickTest, FollowsTheFingerInTheUnitCircleAndCentresOnRelease) {
  struct Case {
    Vector2 finger;
    Vector2 value;
  };
  const Case cases[] = {
      {{200, 200}, {0, 0}},       // the centre
      {{250, 200}, {0.5f, 0}},    // half way right
      {{200, 125}, {0, -0.75f}},  // down
      {{500, 200}, {1, 0}},       // beyond the rim: cut to length 1
      {{300, 300}, {0.70710678f, 0.70710678f}},
  };
  // The press starts at the centre and stays down through the whole table, so each row is a drag
  // within one press.
  ui().InjectPointer({200, 200}, true);
  engine.Step(kDt);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.finger.x << "," << c.finger.y);
    ui().InjectPointerMove(c.finger);
    engine.Step(kDt);
    // The value is the finger's offset from the centre divided by the radius: (200, 125) gives -75
    // / 100 = -0.75. For (300, 300) the offset (100, 100) is longer than the radius, so it is
    // scaled to length 1, about 0.7071 on each axis.
    EXPECT_NEAR(stick->value().x, c.value.x, 1e-4f);
    EXPECT_NEAR(stick->value().y, c.value.y, 1e-4f);
    // The knob is cut along with the value: a finger at (500, 200) is 300 units out, yet the knob
    // stops at 100.
    EXPECT_NEAR(stick->handle->anchoredPosition().x, c.value.x * 100, 1e-2f);
    EXPECT_NEAR(stick->handle->anchoredPosition().y, c.value.y * 100, 1e-2f);
  }
  ui().InjectPointer({300, 300}, false);
  engine.Step(kDt);
  EXPECT_EQ(stick->value(), Vector2::Zero());
  EXPECT_EQ(stick->handle->anchoredPosition(), Vector2::Zero());
}

TEST_F(StickTest, ReportsEveryFrameHeldOrNot) {
  engine.RunFrames(3, kDt);
  ui().InjectPointer({250, 200}, true);
  engine.RunFrames(2, kDt);
  // Three idle frames plus two held ones. The assertion stops the test before the indexing below
  // if there are fewer.
  ASSERT_EQ(reports.size(), 5u);
  EXPECT_EQ(reports[2], Vector2::Zero());
  // No move was injected, so the press alone must set the value: (250 - 200) / 100.
  EXPECT_NEAR(reports[3].x, 0.5f, 1e-4f);
  EXPECT_NEAR(reports[4].x, 0.5f, 1e-4f);
}

TEST_F(StickTest, AMoveOutsideAPressAndADisableLeaveItCentred) {
  ui().InjectPointerMove({250, 200});  // hovering, no press
  engine.Step(kDt);
  EXPECT_EQ(stick->value(), Vector2::Zero());
  ui().InjectPointer({250, 200}, true);
  engine.Step(kDt);
  ASSERT_NE(stick->value(), Vector2::Zero());
  stick->SetEnabled(false);
  // Checked without another frame, so disabling has to centre the stick immediately.
  EXPECT_EQ(stick->value(), Vector2::Zero());
}

// The members are public because the case table's lambdas reach the button through a
// HoldButtonTest&, which protected access from a TEST_F subclass would not permit.
class HoldButtonTest : public uitest::UITestScene {
 public:
  HoldButtonTest() {
    engine::ActivationBatch batch;
    button = ImageAt("Charge", {100, 100}, {200, 200})->gameObject()->AddComponent<engine::HoldButton>();
    button->onPress.AddListener(button, [this] { events.push_back("press"); });
    button->onHold.AddListener(button, [this] { events.push_back("hold"); });
    button->onRelease.AddListener(button, [this] { events.push_back("release"); });
  }
  engine::HoldButton* button = nullptr;
  std::vector<std::string> events;
};

TEST_F(HoldButtonTest, PressHoldsEachFrameAndReleasesOnceWhereverTheFingerLifts) {
  ui().InjectPointer({200, 200}, true);
  engine.RunFrames(3, kDt);
  ui().InjectPointerMove({900, 900});
  ui().InjectPointer({900, 900}, false);  // off the button
  engine.RunFrames(2, kDt);
  // The frame that handles the press also reports the first hold, hence three holds for three
  // frames. The release frame adds no hold, and the frame after it adds nothing.
  EXPECT_EQ(events, (std::vector<std::string>{"press", "hold", "hold", "hold", "release"}));
  EXPECT_FALSE(button->isHeld());
}

TEST_F(HoldButtonTest, EveryWayAHoldEndsReleasesItOnce) {
  struct Case {
    const char* name;
    // A plain function pointer accepts only lambdas without captures, so the fixture is passed in
    // as an argument.
    void (*end)(HoldButtonTest&);
  };
  const Case cases[] = {
      {"not interactable", [](HoldButtonTest& t) { t.button->SetInteractable(false); }},
      {"disabled", [](HoldButtonTest& t) { t.button->SetEnabled(false); }},
      {"object hidden", [](HoldButtonTest& t) { t.button->gameObject()->SetActive(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    // Undoes whatever the previous row switched off; all three are restored because any one of
    // them would spoil the next press.
    button->SetInteractable(true);
    button->SetEnabled(true);
    button->gameObject()->SetActive(true);
    ui().InjectPointer({200, 200}, true);
    engine.Step(kDt);
    ASSERT_TRUE(button->isHeld());
    c.end(*this);
    // The hold has already ended, so lifting the finger afterwards must not add a second release.
    ui().InjectPointer({200, 200}, false);
    engine.Step(kDt);
    EXPECT_EQ(events, (std::vector<std::string>{"press", "hold", "release"}));
  }
}

TEST_F(HoldButtonTest, ANonInteractableButtonTakesThePressButReportsNothing) {
  button->SetInteractable(false);
  ui().InjectPointer({200, 200}, true);
  engine.RunFrames(2, kDt);
  ui().InjectPointer({200, 200}, false);
  engine.Step(kDt);
  // A press, two held frames and a lift must leave even the release unreported.
  EXPECT_TRUE(events.empty());
}

}  // namespace
