// The main scene as built from content: the knock road from the knock button to the count,
// the shadow copies, the idle button and the name card; the Escape key on the screens and
// dialogs; the tutorial's words for the controls.
#include <gtest/gtest.h>

#include "MainSceneKit.h"
#include "Common/Animation/CharacterAnimController.h"
#include "Objects/Knocker/Knocker.h"
#include "Objects/Knocker/KnockerManager.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/input/InputInjector.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/TutorialManager.h"

namespace {

using scenetest::kDt;

// Plays the built main scene by touch: taps land on the screen points of named buttons, frames are
// stepped by hand, and the outcome is read back from the Knocker, the character's animation
// controller and the widgets. Both tests run two frames, then StartGame, before they touch
// anything. Objects are found by their scene names, so a renamed object in the content breaks the
// lookups here.
class MainSceneKnockTest : public scenetest::MainSceneTest {
 protected:
  Knocker* knocker() { return Get<Knocker>("Knocker"); }
};

TEST_F(MainSceneKnockTest, PressingTheKnockButtonKneelsThenBowsAndCountsEveryBow) {
  engine.RunFrames(2, kDt);
  StartGame();
  const engine::Vector2 knockButton = ScreenPointOf("KnockButton");
  auto* character = Get<CharacterAnimController>("Character");

  Tap(knockButton);
  engine.RunFor(0.2f);
  EXPECT_TRUE(character->hasKneeledDown);
  engine.RunFor(1.0f);
  Tap(knockButton);  // into the knocking pose; its end starts the first bow
  // The progress shows a slot for every step from the start, and the first step's bar fills
  // with the first knock.
  for (int i = 0; i < 40 && knocker()->CurKnockNumInt() == 0; ++i) engine.RunFrames(1, kDt);
  ASSERT_EQ(knocker()->CurKnockNumInt(), 1);
  engine.RunFor(0.2f);  // the bar's transition
  engine::Transform* steps = Find("Steps")->transform();
  ASSERT_GE(steps->childCount(), 1);
  EXPECT_TRUE(steps->GetChild(0)->gameObject()->activeSelf());
  EXPECT_EQ(steps->GetChild(0)->gameObject()->GetComponent<engine::ProgressBar>()->value(), 1.0f);
  EXPECT_EQ(Find("Slots")->transform()->childCount(), 5);
  int best = 0;
  for (int press = 0; press < 40; ++press) {
    Tap(knockButton);
    engine.RunFrames(4, kDt);
    best = std::max(best, knocker()->CurKnockNumInt());
  }
  EXPECT_TRUE(character->isReadyToKnock);
  EXPECT_EQ(best, 5);
  EXPECT_EQ(Get<engine::ProgressBar>("CurrentStep")->value(), 1.0f);
  for (const char* name : {"ShadowCharacter1", "ShadowCharacter2"}) {
    auto* body = Find(name)->GetComponentInChildren<engine::SkinnedMeshRenderer>();
    ASSERT_NE(body, nullptr) << name;
    EXPECT_GT(body->material().color().a, 0.5f) << name;
  }
  engine.RunFor(3.0f);
  EXPECT_EQ(knocker()->CurKnockNumInt(), 0);
}

// The haptics switch says whether it is on, in its caption and its colour.
TEST_F(MainSceneKnockTest, TheHapticsSwitchSaysWhetherItIsOn) {
  StartGame();
  auto* caption = Find("HapticsSwitch")->GetComponentInChildren<engine::Label>();
  auto* image = Get<engine::Image>("HapticsSwitch");
  EXPECT_EQ(caption->text(), "震动:开");
  const engine::Color on = image->color();
  Tap(ScreenPointOf("HapticsSwitch"));
  EXPECT_EQ(caption->text(), "震动:关");
  EXPECT_NE(image->color(), on);
  Tap(ScreenPointOf("HapticsSwitch"));
  EXPECT_EQ(caption->text(), "震动:开");
  EXPECT_EQ(image->color(), on);
}

TEST_F(MainSceneKnockTest, TheIdleButtonSwapsInTheReturnButtonWhichKnocksAgain) {
  engine.RunFrames(2, kDt);
  StartGame();
  EXPECT_TRUE(Find("NameCard")->activeSelf());
  EXPECT_EQ(Get<engine::Label>("Name")->text(), "小可爱");
  Tap(ScreenPointOf("KnockButton"));
  EXPECT_TRUE(knocker()->isKnock);

  Tap(ScreenPointOf("IdleButton"));
  EXPECT_TRUE(knocker()->isLazy);
  EXPECT_FALSE(Find("KnockButton")->activeSelf());
  // An assertion, since the next tap needs this button on screen.
  ASSERT_TRUE(Find("SwitchToKnockButton")->activeSelf());
  Tap(ScreenPointOf("SwitchToKnockButton"));
  engine.RunFrames(2, kDt);
  EXPECT_TRUE(knocker()->isKnock);
  EXPECT_FALSE(knocker()->isLazy);
  EXPECT_TRUE(Find("KnockButton")->activeSelf());
  EXPECT_FALSE(Find("SwitchToKnockButton")->activeSelf());
}

// Escape closes what is on top, one thing a press: the buy panel before the shop under it, a
// dialog; with nothing open it changes nothing.
TEST_F(MainSceneKnockTest, EscapeClosesTheScreenOrPanelOnTop) {
  StartGame();
  auto escape = [this] {
    engine::InputInjector::KeyDown(engine::KeyCode::Escape);
    engine.RunFrames(1, kDt);
    engine::InputInjector::KeyUp(engine::KeyCode::Escape);
    engine.RunFrames(2, kDt);
  };
  Tap(ScreenPointOf("ShopButton"));
  Tap(ScreenPointOf(Find("ShopTabContainer_CallMe")->transform()->Find("Content")->GetChild(0)));
  ASSERT_TRUE(Find("BuyPanel")->activeSelf());
  escape();
  EXPECT_FALSE(Find("BuyPanel")->activeSelf());
  EXPECT_TRUE(Find("ShopUI")->activeSelf());
  escape();
  EXPECT_FALSE(Find("ShopUI")->activeSelf());

  Tap(ScreenPointOf("NewCallMeDialogButton"));
  engine::GameObject* entry = Find("NewCallMeDialog")->transform()->Find("UserTextInputPanel")->gameObject();
  ASSERT_TRUE(entry->activeSelf());
  escape();
  EXPECT_FALSE(entry->activeSelf());
  escape();  // nothing open
  EXPECT_TRUE(Find("InGameUI")->activeSelf());
  EXPECT_FALSE(knocker()->isKnock);
}

// Every tutorial step that points at a control names it by its caption.
TEST_F(MainSceneKnockTest, TheTutorialNamesTheControlsAsTheyAreLabelled) {
  StartGame();
  auto* tutorial = engine::TutorialManager::Instance();
  ASSERT_FALSE(tutorial->stages().empty());
  int named = 0;
  for (const auto& stage : tutorial->stages())
    for (const auto& step : stage.steps) {
      if (step.target.empty()) continue;
      SCOPED_TRACE(step.target);
      const std::string caption = Find(step.target)->GetComponentInChildren<engine::Label>()->text();
      EXPECT_NE(step.text.find("「" + caption + "」"), std::string::npos) << step.text;
      ++named;
    }
  EXPECT_GT(named, 0);
}

}  // namespace
