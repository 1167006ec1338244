// The paid text entry: the cost is taken before the validator judges the text, nothing is paid
// for an empty text or without the coins, a rejection keeps the cost, and a validator that
// gives no verdict gives the coins back.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameUITestKit.h"
#include "UI/GetUserTextInputDialog.h"
#include "engine/core/Log.h"
#include "game/UserData/PlayerDataTestKit.h"
#include "support/TestValidators.h"

namespace {

class PaidEntryTest : public uitest::GameUITest {
 protected:
  PaidEntryTest() {
    engine::Application::SetPersistentDataPath(folder.Path());
    {
      engine::ActivationBatch batch;
      MakeDialog(parts, accepted.channel);
      parts.panel->PayOffCostEvent = engine::Ref<IntEventChannelSO>(assets.coinChange);
      player = player_test::BuildPlayerScene(scene(), assets, {.withKnocker = false}).player;
    }
    engine.RunFor(2.0f);  // a new player: 30 coins
    assets.coinUpdate->OnEventRaised.AddKeyed(this, [this](int total) { totals.push_back(total); });
  }
  ~PaidEntryTest() override { engine::Application::SetPersistentDataPath(""); }

  template <class V>
  V* UseValidator() {
    auto* v = scene().CreateGameObject("Validator")->AddComponent<V>();
    parts.dialog->textValidator = engine::Ref<TextValidator>(v);
    return v;
  }
  // Opens a paid entry, types text and presses the cost button.
  void PayAndConfirm(int cost, const std::string& text) {
    parts.dialog->Show(std::make_shared<UserTextInputPanelSetupData>("新称呼", "", "", "", true, cost));
    parts.panel->InputField->SetText(text);
    Click({250, 850});
  }
  int Coins() const { return player->currency->GetCurrentCoinCount(); }
  int Collected() const { return player->currency->GetCollectedCoinCount(); }

  test_support::TempFolder folder;
  player_test::PlayerAssets assets;
  Dialog parts;
  StringRecorder accepted;
  Player::MyPlayerController* player = nullptr;
  std::vector<int> totals;
};

TEST_F(PaidEntryTest, ChargeBeforeTheVerdict) {
  struct Case {
    const char* name;
    int cost;
    const char* text;
    int errCode;
    int coinsAfter;
    std::vector<std::string> judged;
    std::vector<std::string> accepted;
  };
  const std::vector<Case> cases = {
      {"all the coins", 30, "老 铁", 0, 0, {"老铁"}, {"老铁"}},
      {"one coin short", 31, "老铁", 0, 30, {}, {}},
      {"only spaces", 10, "   ", 0, 30, {}, {}},
      {"rejected keeps the cost", 10, "坏词", 1, 20, {"坏词"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player->currency->Init(std::make_shared<economy_test::CurrencyData>(30, 30),
                           engine::Ref<IntEventChannelSO>(assets.coinChange), nullptr);
    accepted.raised.clear();
    auto* v = UseValidator<DelayedTestValidator>();
    v->errCode = c.errCode;
    PayAndConfirm(c.cost, c.text);
    // Paid at the press, while the validator is still at work.
    EXPECT_EQ(Coins(), c.coinsAfter);
    engine.RunFrames(5);
    EXPECT_EQ(v->requests, c.judged);
    EXPECT_EQ(accepted.raised, c.accepted);
    EXPECT_EQ(Coins(), c.coinsAfter);
    EXPECT_EQ(Collected(), 30);
    engine::Destroy(v->gameObject());
    engine.Step(1.0f / 60.0f);
  }
}

TEST_F(PaidEntryTest, NoVerdictGivesTheCostBack) {
  for (int frames : {0, 2}) {
    SCOPED_TRACE(frames);
    auto* v = UseValidator<FailingTestValidator>();
    v->frames = frames;
    engine::LogCapture log;
    totals.clear();
    PayAndConfirm(12, "阿明");
    engine.RunFrames(4);
    EXPECT_EQ(Coins(), 30);
    EXPECT_EQ(totals, (std::vector<int>{18, 30}));
    EXPECT_EQ(Collected(), 30);  // a refund is not collected coins
    EXPECT_TRUE(log.Contains("GetUserTextInputDialog: the text was not judged; 12 coins given back"));
    EXPECT_TRUE(accepted.raised.empty());
    engine::Destroy(v->gameObject());
    engine.Step(1.0f / 60.0f);
  }
  // A free entry whose validator fails moves no coins.
  UseValidator<FailingTestValidator>();
  totals.clear();
  parts.dialog->Show(std::make_shared<UserTextInputPanelSetupData>("起名", "", "", "好", false, 0));
  parts.panel->InputField->SetText("阿明");
  Click({250, 850});
  EXPECT_TRUE(totals.empty());
}

}  // namespace
