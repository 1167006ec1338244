// The Escape key presses the close control shown on top, and nothing when none is shown.
#include "UI/EscapeKeyCloser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputInjector.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/UITestScene.h"

namespace {

class EscapeKeyCloserTest : public uitest::UITestScene {
 protected:
  EscapeKeyCloserTest() {
    // A screen with its close button, a panel over it with its own, and a locked one on top.
    screen = Element("Screen", {0, 0}, {1080, 1920});
    screenClose = Closing(ButtonAt("ScreenClose", {900, 1700}, {100, 100}, screen), screen);
    panel = Element("Panel", {200, 600}, {600, 600}, screen);
    panelClose = Closing(ButtonAt("PanelClose", {500, 500}, {100, 100}, panel), panel);
    locked = ButtonAt("Locked", {0, 0}, {100, 100});
    locked->SetInteractable(false);
    closer = scene().CreateGameObject("EscapeKeyCloser")->AddComponent<UI::EscapeKeyCloser>();
    for (engine::Button* b : {locked, screenClose, panelClose}) closer->closeControls.emplace_back(b);
    engine.RunFrames(1);
  }
  engine::Button* Closing(engine::Button* button, engine::RectTransform* what) {
    button->onClick.AddListener(button, [this, what] {
      closed.push_back(what->gameObject()->name());
      what->gameObject()->SetActive(false);
    });
    return button;
  }
  void Escape() {
    engine::InputInjector::KeyDown(engine::KeyCode::Escape);
    engine.RunFrames(1);
    engine::InputInjector::KeyUp(engine::KeyCode::Escape);
    engine.RunFrames(1);
  }

  engine::RectTransform* screen = nullptr;
  engine::RectTransform* panel = nullptr;
  engine::Button* screenClose = nullptr;
  engine::Button* panelClose = nullptr;
  engine::Button* locked = nullptr;
  UI::EscapeKeyCloser* closer = nullptr;
  std::vector<std::string> closed;
};

TEST_F(EscapeKeyCloserTest, EachEscapeClosesWhatIsOnTopUntilNothingIsLeft) {
  EXPECT_EQ(closer->TopControl(), panelClose) << "the locked control is drawn last but takes no press";
  Escape();
  EXPECT_EQ(closed, (std::vector<std::string>{"Panel"}));
  Escape();
  EXPECT_EQ(closed, (std::vector<std::string>{"Panel", "Screen"}));
  Escape();  // nothing shown: nothing more
  EXPECT_EQ(closed.size(), 2u);
  EXPECT_EQ(closer->TopControl(), nullptr);

  // Holding the key closes one thing only: the press is the key going down.
  screen->gameObject()->SetActive(true);
  panel->gameObject()->SetActive(true);
  engine.RunFrames(1);
  engine::InputInjector::KeyDown(engine::KeyCode::Escape);
  engine.RunFrames(5);
  engine::InputInjector::KeyUp(engine::KeyCode::Escape);
  EXPECT_EQ(closed.size(), 3u);
}

}  // namespace
