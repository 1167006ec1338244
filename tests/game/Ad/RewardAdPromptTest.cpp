// The ad-gated button and its prompt panel against a recording rewarded-video provider: the
// roads (no-ad mode, confirm and reward, refuse, cancel), the texts, rebinding by a second
// button, the bare contract, and a reward that comes after the button is gone.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Ad/DoThisAfterAdButton.h"
#include "Ad/PromptRewardAdPanel.h"
#include "game/UI/GameUITestKit.h"
#include "UI/UIControl.h"
#include "engine/core/ActivationBatch.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"

namespace {

// Follows an action from the ad button through the prompt panel to the video provider and back. A
// button made by MakeButton opens the panel in DoThisAfterAd, pressing confirm hands a completion
// callback to this provider, and Reward calls it later, which raises the run counter the test
// passed in. Storing the callback instead of calling it lets a test decide whether, when and how
// often the reward comes. The fixture shares one panel and one provider among the buttons of a
// test, so leftovers from an earlier button are part of what is checked.
class RecordingProvider : public Ad::RewardAdInterface {
 public:
  // One entry per video requested, so the size doubles as the count of plays.
  std::vector<std::function<void()>> plays;
  void PlayRewardVideoAd(std::function<void()> onRewardVideoComplete) override { plays.push_back(std::move(onRewardVideoComplete)); }
  // The network reports the latest video's reward verified.
  void Reward() {
    // Guards back(), which is undefined on an empty vector; a fatal assertion returns from this
    // function.
    ASSERT_FALSE(plays.empty());
    // The callback stays in the list after the call, so a second Reward reports the same video
    // again. The inner test skips an empty function, which would throw when called.
    if (plays.back()) plays.back()();
  }
};

class RewardAdPromptTest : public uitest::GameUITest {
 protected:
  RewardAdPromptTest() {
    engine::ActivationBatch batch;
    engine::RectTransform* root = Element("PromptRewardAdPanel", {0, 0}, {1080, 1920});
    panel = root->gameObject()->AddComponent<PromptRewardAdPanel>();
    panel->ConfirmButton = ButtonAt("Confirm", {100, 100}, {200, 100}, root);
    panel->RefuseButton = ButtonAt("Refuse", {400, 100}, {200, 100}, root);
    panel->CancelButton = ButtonAt("Cancel", {700, 100}, {200, 100}, root);
    panel->TitleText = LabelAt("Title", root);
    panel->InfoText = LabelAt("Info", root);
    panel->ConfirmText = LabelAt("ConfirmText", root);
    provider = scene().CreateGameObject("Ads")->AddComponent<RecordingProvider>();
    panel->rewardAdInterface = engine::Ref<Ad::RewardAdInterface>(provider);
    // Starts hidden, so a panel seen as shown later was opened by a button.
    root->gameObject()->SetActive(false);
    auto* uiRoot = scene().CreateGameObject("UIControl")->AddComponent<UIControl>();
    // The panel a button uses unless it is told to take a custom one.
    uiRoot->RewardAdPanel = engine::Ref<PromptRewardAdPanel>(panel);
  }

  // Passing null for a text leaves that field of the button as constructed, which is how a test
  // makes a button with a missing text. The counter is held by raw pointer and must outlive any
  // run of the action.
  Ad::DoThisAfterAdButton* MakeButton(int* runs, const char* title = "看广告", const char* info = "看完广告即可使用",
                                      const char* ok = "观看") {
    auto* b = scene().CreateGameObject("AdButton")->AddComponent<Ad::DoThisAfterAdButton>();
    // The counter stands in for the gated action: its value is the number of times the action ran.
    b->DoThis.AddPersistentListener([runs] { ++*runs; });
    if (title) b->Tilte = title;
    if (info) b->Info = info;
    if (ok) b->OKText = ok;
    return b;
  }
  bool PanelShown() const { return panel->gameObject()->activeSelf(); }

  PromptRewardAdPanel* panel = nullptr;
  RecordingProvider* provider = nullptr;
};

TEST_F(RewardAdPromptTest, RoadsTable) {
  enum Player { Nothing, ConfirmAndReward, ConfirmTwoRewards, ConfirmNoReward, Refuse, Cancel };
  struct Case {
    const char* name;
    bool noAdMode;
    bool canRefuse;
    Player player;
    bool panelShown;   // after DoThisAfterAd
    bool refuseShown;  // the refuse button, while the panel is shown
    int plays;
    int runs;
  } cases[] = {
      {"no-ad mode runs at once", true, true, Nothing, false, false, 0, 1},
      {"confirm, then the reward", false, false, ConfirmAndReward, true, false, 1, 1},
      {"one run per reward reported", false, false, ConfirmTwoRewards, true, false, 1, 2},
      {"confirm without a reward", false, true, ConfirmNoReward, true, true, 1, 0},
      {"refusing runs it without a video", false, true, Refuse, true, true, 0, 1},
      {"cancel runs nothing", false, true, Cancel, true, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The provider is shared by all rows, so its list is emptied to make the play count belong to
    // this row alone.
    provider->plays.clear();
    int runs = 0;
    Ad::DoThisAfterAdButton* button = MakeButton(&runs);
    button->NoAdMode = c.noAdMode;
    button->DoThisAfterAd(c.canRefuse);
    EXPECT_EQ(PanelShown(), c.panelShown);
    // The refuse button's state is compared only when the panel opened; in no-ad mode the action
    // runs without it.
    if (c.panelShown) {
      EXPECT_EQ(panel->RefuseButton->gameObject()->activeSelf(), c.refuseShown);
    }
    switch (c.player) {
      case Nothing: break;
      case ConfirmAndReward:
      case ConfirmTwoRewards:
      case ConfirmNoReward:
        panel->ConfirmButton->Press();
        // Only the two reward rows get past this line with a callback fired. "One run per reward
        // reported" then fires the same one again: one play, two runs.
        if (c.player != ConfirmNoReward) provider->Reward();
        if (c.player == ConfirmTwoRewards) provider->Reward();
        break;
      case Refuse: panel->RefuseButton->Press(); break;
      case Cancel: panel->CancelButton->Press(); break;
    }
    // Holds for every row: each of the three buttons closes the panel, and in no-ad mode it was
    // never opened.
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(static_cast<int>(provider->plays.size()), c.plays);
    EXPECT_EQ(runs, c.runs);
    // The button's listener points at this pass's counter, so the object is destroyed and a frame
    // stepped before the counter goes out of scope.
    engine::Destroy(button->gameObject());
    engine.Step(1 / 60.f);
  }
}

TEST_F(RewardAdPromptTest, TextsThatAreMissingKeepTheEarlierOnes) {
  int runs = 0;
  MakeButton(&runs, "标题一", "说明一", "确定一")->DoThisAfterAd(false);
  panel->CancelButton->Press();
  // Supplies only the info text. The title and the confirm text must therefore still be those of
  // the first button, even though that prompt was cancelled.
  MakeButton(&runs, nullptr, "说明二", nullptr)->DoThisAfterAd(false);
  EXPECT_EQ(panel->TitleText->text(), "标题一");
  EXPECT_EQ(panel->InfoText->text(), "说明二");
  EXPECT_EQ(panel->ConfirmText->text(), "确定一");
  panel->InfoText = engine::Ref<engine::Label>();  // a missing label is skipped
  // With the info label unset, its text has nowhere to go, but the title must still be written.
  // The nullopt leaves the confirm text untouched.
  panel->SetText("标题三", "说明三", std::nullopt);
  EXPECT_EQ(panel->TitleText->text(), "标题三");
}

TEST_F(RewardAdPromptTest, ASecondPromptRebindsThePanelAndAHiddenRefuseKeepsItsOldHandler) {
  int first = 0, second = 0;
  MakeButton(&first)->DoThisAfterAd(true);
  MakeButton(&second)->DoThisAfterAd(false);
  EXPECT_FALSE(panel->RefuseButton->gameObject()->activeSelf());
  EXPECT_EQ(panel->RefuseButton->onClick.RuntimeListenerCount(), 1);  // the first button's, out of reach
  panel->RefuseButton->Press();                                       // hidden: nothing happens
  EXPECT_EQ(first, 0);
  panel->ConfirmButton->Press();
  // The panel was opened by both buttons in turn, and the reward must reach only the one that
  // opened it last.
  provider->Reward();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  // One listener rather than two: opening the panel again replaces the confirm handler instead of
  // adding to it. Otherwise a single press would also start the first button's prompt.
  EXPECT_EQ(panel->ConfirmButton->onClick.RuntimeListenerCount(), 1);
}

TEST_F(RewardAdPromptTest, TheBareContractCannotPlayAVideo) {
  auto* bare = scene().CreateGameObject("Bare")->AddComponent<Ad::RewardAdInterface>();
  EXPECT_THROW(bare->PlayRewardVideoAd([] {}), engine::NotImplementedError);
  panel->rewardAdInterface = engine::Ref<Ad::RewardAdInterface>(bare);
  int runs = 0;
  MakeButton(&runs)->DoThisAfterAd(false);
  // Capturing starts just before the press, so setup messages stay out of the count.
  engine::LogCapture log;
  panel->ConfirmButton->Press();
  EXPECT_EQ(runs, 0);
  // The exception seen above does not escape Press; it ends up as a single error in the log. The
  // assertion also makes index 0 valid for the next check.
  ASSERT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
  EXPECT_NE(log.Texts(engine::LogLevel::Error)[0].find("no rewarded-video provider"), std::string::npos);
}

TEST_F(RewardAdPromptTest, ACustomPanelIsUsedWhenAsked) {
  int runs = 0;
  Ad::DoThisAfterAdButton* button = MakeButton(&runs);
  button->useCustomRewardPanel = true;
  button->customPanel = engine::Ref<PromptRewardAdPanel>(panel);
  // Clears the shared panel reference, so the panel can only have been reached through
  // customPanel.
  UIControl::Instance()->RewardAdPanel = engine::Ref<PromptRewardAdPanel>();
  button->DoThisAfterAd(false);
  EXPECT_TRUE(PanelShown());
}

// The reward arrives after the button (or the panel) is gone: nothing runs and nothing freed is
// reached (the sanitizer build runs this).
TEST_F(RewardAdPromptTest, ARewardAfterTheButtonIsGoneDoesNothing) {
  int runs = 0;
  Ad::DoThisAfterAdButton* button = MakeButton(&runs);
  button->DoThisAfterAd(false);
  panel->ConfirmButton->Press();
  engine::Destroy(button->gameObject());
  engine::Destroy(panel->gameObject());
  // The frame passes between destruction and reward, so the provider's stored callback is the only
  // thing left of the prompt when it is called.
  engine.Step(1 / 60.f);
  provider->Reward();
  EXPECT_EQ(runs, 0);
}

}  // namespace
