// The message panel, the coin counter, the name card's label look-up and the timed button.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/UI/GameUITestKit.h"
#include "UI/Widgets/DelayedInteractableButton.h"
#include "UI/Widgets/InfoDisplayPanel.h"
#include "UI/Widgets/ResourceCountPanel.h"
#include "UI/Widgets/TextWithBackground.h"
#include "engine/core/Log.h"

namespace {

using UI::Widgets::DelayedInteractableButton;
using UI::Widgets::InfoDisplayPanelData;

// Checks small UI widgets by building each one in a test scene, clicking at screen positions and
// reading the resulting label texts, button states and channel raises. Where a widget needs its
// links or settings when it wakes, they are filled in inside an activation batch. The countdown
// tests share a builder that records the latest button and label, and a sampler that reads both
// once per second of engine time.
class WidgetsTest : public uitest::GameUITest {};

TEST_F(WidgetsTest, InfoPanelRefilledKeepsOneClosingHandlerAndTheSceneOnes) {
  engine::RectTransform* root = Element("Panel", {0, 0}, {600, 400});
  auto* panel = root->gameObject()->AddComponent<InfoDisplayPanel>();
  panel->TextTitle = engine::Ref<engine::Label>(LabelAt("T", root));
  panel->TextInfo = engine::Ref<engine::Label>(LabelAt("I", root));
  panel->TextOK = engine::Ref<engine::Label>(LabelAt("O", root));
  panel->OKButton = engine::Ref<engine::Button>(ButtonAt("OK", {0, 0}, {100, 50}, root));
  int sceneClicks = 0;
  panel->OKButton->onClick.AddPersistentListener([&] { ++sceneClicks; });

  auto data = std::make_shared<InfoDisplayPanelData>("标题", "内容", "好的", true);
  // Filling the panel three times must not stack closing handlers. The runtime count stays at 1,
  // and the listener set as part of the scene is not included in it.
  for (int i = 0; i < 3; ++i) panel->Setup(engine::Ref<InfoDisplayPanelData>(data));
  EXPECT_EQ(panel->OKButton->onClick.RuntimeListenerCount(), 1);
  EXPECT_EQ(panel->TextInfo->text(), "内容");
  Click({50, 25});
  EXPECT_FALSE(root->gameObject()->activeSelf());
  // The closing handler and the scene's own listener both ran on the same click, so refilling the
  // panel did not remove the scene's one.
  EXPECT_EQ(sceneClicks, 1);

  data->Set("检查中", "", "", false);
  // The click above closed the panel, so this refill happens while it is inactive and must still
  // hold once it is shown.
  panel->Setup(engine::Ref<InfoDisplayPanelData>(data));
  root->gameObject()->SetActive(true);
  EXPECT_FALSE(panel->OKButton->gameObject()->activeSelf());  // only the caller can close it
  EXPECT_EQ(panel->TextTitle->text(), "检查中");
}

TEST_F(WidgetsTest, CoinCounterShowsTheNumberAndItsAddButtonRaisesWhileEnabled) {
  engine::RectTransform* root = Element("Gold", {0, 0}, {300, 100});
  ResourceCountPanel* counter = nullptr;
  VoidRecorder add;
  {
    engine::ActivationBatch b;
    counter = root->gameObject()->AddComponent<ResourceCountPanel>();
    counter->countText = engine::Ref<engine::Label>(LabelAt("Count", root));
    counter->AddCountButton = engine::Ref<engine::Button>(ButtonAt("Add", {200, 0}, {100, 100}, root));
    counter->OnResourceAddCountBtnPressed = engine::Ref<VoidEventChannelSO>(add.channel);
  }
  const std::pair<int, const char*> counts[] = {{0, "0"}, {1234567, "1234567"}, {-5, "-5"}};
  for (const auto& [n, text] : counts) {
    counter->UpdateCount(n);
    EXPECT_EQ(counter->countText->text(), text);
  }
  Click({250, 50});
  EXPECT_EQ(add.raises, 1);
  // Only the counter is disabled. Its button stays active and can be clicked, so the unchanged
  // count shows that the counter no longer listens.
  counter->SetEnabled(false);
  Click({250, 50});
  EXPECT_EQ(add.raises, 1);
  counter->SetEnabled(true);
  counter->OnResourceAddCountBtnPressed.Reset();  // no channel: the button does nothing
  Click({250, 50});
  EXPECT_EQ(add.raises, 1);
}

TEST_F(WidgetsTest, NameCardFindsTheFirstActiveLabelBelowIt) {
  engine::RectTransform* card = Element("Card", {0, 0}, {300, 100});
  engine::RectTransform* hidden = Element("Hidden", {0, 0}, {10, 10}, card);
  // This label comes before the visible one in the hierarchy, so a search that ignored the active
  // state would pick it.
  LabelAt("HiddenLabel", hidden);
  hidden->gameObject()->SetActive(false);
  engine::RectTransform* bg = Element("Background", {0, 0}, {10, 10}, card);
  engine::Label* shown = LabelAt("Name", bg);
  auto* tw = card->gameObject()->AddComponent<TextWithBackground>();
  tw->SetText("阿明");
  EXPECT_EQ(shown->text(), "阿明");
}

class TimedButtonTest : public uitest::GameUITest {
 protected:
  // Each call adds another element at the same place and points label, and button if one is made,
  // at the new parts. With withButton false, button keeps its former value, which is null in a
  // fresh test, so Watch must not be used then.
  DelayedInteractableButton* Make(float delay, bool initially, bool withButton = true) {
    // The batch ends on return, so the widget wakes with its delay and texts already set.
    engine::ActivationBatch batch;
    engine::RectTransform* rt = Element("Timed", {0, 0}, {200, 100});
    if (withButton) {
      rt->gameObject()->AddComponent<engine::Image>();
      button = rt->gameObject()->AddComponent<engine::Button>();
    }
    auto* w = rt->gameObject()->AddComponent<DelayedInteractableButton>();
    label = LabelAt("Time", rt);
    w->timeText = engine::Ref<engine::Label>(label);
    w->defaultDelayTimeInSeconds = delay;
    w->isInteractableInitially = initially;
    w->timeTextPrefix = "(";
    w->timeTextSuffix = ")";
    return w;
  }
  // The text at each whole second from now, and the first second the button is usable.
  void Watch(int seconds, std::vector<std::string>& texts, int& unlockedAt) {
    // -1 remains if the button never becomes usable during the watch.
    unlockedAt = -1;
    for (int s = 0; s <= seconds; ++s) {
      // Sampling comes before the frames run, so entry 0 is the state at the call and a watch of n
      // seconds yields n + 1 texts.
      texts.push_back(label->text());
      if (unlockedAt < 0 && button->interactable()) unlockedAt = s;
      engine.RunFrames(60);
    }
  }
  engine::Button* button = nullptr;
  engine::Label* label = nullptr;
};

TEST_F(TimedButtonTest, CountdownShowsWholeSecondsAndUnlocksAfterTheDelayRoundedUp) {
  Make(2.5f, false);
  EXPECT_FALSE(button->interactable());
  std::vector<std::string> texts;
  int unlockedAt = -1;
  // One extra frame moves the samples just past the whole seconds, away from the moment at which
  // the text changes.
  engine.RunFrames(1);
  Watch(4, texts, unlockedAt);
  // The remaining time drops by one each second and is cut to whole seconds for display: 2.5, 1.5
  // and 0.5 read 2, 1 and 0. The button is still locked at 0.5, hence the unlock at second 3.
  EXPECT_EQ(texts, (std::vector<std::string>{"(00:02)", "(00:01)", "(00:00)", "(00:00)", "(00:00)"}));
  EXPECT_EQ(unlockedAt, 3);
}

TEST_F(TimedButtonTest, ANewCountdownReplacesTheRunningOne) {
  DelayedInteractableButton* w = Make(5.0f, false);
  engine.RunFor(1.0f);
  w->DisableInteractionForSeconds(2.0f);
  std::vector<std::string> texts;
  int unlockedAt = -1;
  engine.RunFrames(1);
  Watch(5, texts, unlockedAt);
  // The text follows the new 2 s only. Had the old countdown kept running, its larger numbers
  // would show up among these.
  EXPECT_EQ(texts, (std::vector<std::string>{"(00:02)", "(00:01)", "(00:00)", "(00:00)", "(00:00)", "(00:00)"}));
  EXPECT_EQ(unlockedAt, 2);  // the first countdown would have unlocked it at 4 s
}

TEST_F(TimedButtonTest, NoDelayOrInitiallyUsableAndTheTimeFormat) {
  DelayedInteractableButton* zero = Make(0.0f, false);
  EXPECT_TRUE(button->interactable());
  EXPECT_EQ(label->text(), "(00:00)");
  // Fractions are cut, not rounded, so 59.99 stays at 59 seconds. Minutes do not roll over into
  // hours: 3600 s reads 60:00.
  const std::pair<float, const char*> times[] = {{90.5f, "(01:30)"}, {59.99f, "(00:59)"}, {3600.0f, "(60:00)"}};
  for (const auto& [t, text] : times) {
    zero->UpdateTimeText(t);
    EXPECT_EQ(label->text(), text);
  }

  // From here button and label belong to this second widget, no longer to the one above.
  Make(3.0f, true);
  EXPECT_TRUE(button->interactable());
  EXPECT_EQ(label->text(), "");  // no countdown
}

TEST_F(TimedButtonTest, DisablingStopsTheCountdownAndTheButtonKeepsItsState) {
  DelayedInteractableButton* w = Make(3.0f, false);
  engine.RunFor(1.1f);
  w->SetEnabled(false);
  // Longer than the roughly 2 s that were left, so a countdown still running would have unlocked
  // the button by now.
  engine.RunFor(4.0f);
  EXPECT_FALSE(button->interactable());
  EXPECT_EQ(label->text(), "(00:02)");
}

TEST_F(TimedButtonTest, WithoutAButtonItLogsAtCreationAndDoesNothingWhenEnabled) {
  // The capture has to exist before the widget does, since the error is logged while it is being
  // created.
  engine::LogCapture log;
  DelayedInteractableButton* w = Make(2.0f, false, false);
  EXPECT_TRUE(log.Contains("No Button component found on the GameObject."));
  EXPECT_EQ(label->text(), "");
  w->SetEnabled(false);
  w->SetEnabled(true);
  engine.RunFor(3.0f);
  EXPECT_EQ(label->text(), "");
  // Still one error: enabling the widget again without a button does not repeat the message.
  EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
}

}  // namespace
