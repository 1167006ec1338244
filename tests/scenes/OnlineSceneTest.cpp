// The main scene with the embedded online services, driven by touches and typed text: opening
// the leaderboard logs in and shows the player's own row with the coin total; naming the knocker
// goes through the local censor.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "MainSceneKit.h"
#include "Common/CurrencySystem/CurrencyController.h"
#include "Common/Utils/StringUtils.h"
#include "Objects/Knocker/KnockerData.h"
#include "Objects/Knocker/KnockerManager.h"
#include "Plugins/UriImage/Script/RunTime/UriSpriteLoader.h"
#include "UI/GetUserTextInputDialog.h"
#include "UI/Rankings/RankUI.h"
#include "UI/Widgets/InfoDisplayPanel.h"
#include "engine/core/Log.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIModule.h"
#include "services/LocalPlatformSdk.h"
#include "services/PlatformClient.h"

namespace {

using scenetest::kDt;

class OnlineSceneTest : public scenetest::MainSceneTest {
 protected:
  OnlineSceneTest() { Quenbrook::UriImage::UriSpriteLoader::Instance().ClearAllCacheSprites(); }
  ~OnlineSceneTest() override { services::PlatformClient::SetSdk(nullptr); }

  // Frames with a little real time between them, for the services' worker threads (the bound
  // leaves room for a loaded machine; a passing wait ends as soon as done holds).
  template <class F>
  void PumpUntil(F done, int maxFrames = 3000) {
    for (int i = 0; i < maxFrames && !done(); ++i) {
      engine.Step(kDt);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // Focuses the name field, clears it, types text and presses OK, as the player does.
  void TypeAndConfirm(const std::string& text) {
    auto* field = Get<engine::InputField>("InputField");
    Tap(ScreenPointOf("InputField"));
    ASSERT_TRUE(field->isFocused());
    for (int i = 0; i < 64 && !field->text().empty(); ++i) {
      ui().InjectKey(engine::UIKey::Backspace);
      engine.Step(kDt);
    }
    ui().InjectText(text);
    engine.RunFrames(2, kDt);
    Tap(ScreenPointOf("OKButton"));
  }
  engine::UIModule& ui() { return engine.GetModule<engine::UIModule>(); }

  engine::LogCapture log;
};

TEST_F(OnlineSceneTest, OpeningTheLeaderboardLogsInAndShowsThePlayersRowWithTheCoinTotal) {
  StartGame();
  auto* wallet = engine::FindObjectOfType<Common::CurrencySystem::CurrencyController>();
  ASSERT_NE(wallet, nullptr);
  const int coins = wallet->GetCurrentCoinCount();
  auto* screen = Get<UI::Rankings::RankUI>("RankUI");
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(screen->gameObject()->activeSelf());

  Tap(ScreenPointOf("LeaderboardButton"));
  EXPECT_TRUE(screen->gameObject()->activeSelf());
  EXPECT_TRUE(Find("RankLoading")->activeSelf());
  PumpUntil([&] { return !screen->Rows().empty(); });
  ASSERT_FALSE(screen->Rows().empty());
  EXPECT_FALSE(Find("RankLoading")->activeSelf());
  EXPECT_TRUE(log.Contains("登录成功！[" + std::string(services::LocalPlatformSdk::kLocalNickname) + "]"));

  int mine = 0;
  for (const auto& row : screen->Rows()) {
    if (row->bgImg->sprite() != row->UserBg) continue;
    ++mine;
    EXPECT_EQ(row->nicknameText->text(), services::LocalPlatformSdk::kLocalNickname);
    EXPECT_EQ(row->scoreText->text(), StringUtils::numberToString(coins, 2));
  }
  EXPECT_EQ(mine, 1);

  Tap(ScreenPointOf("RankUICloseButton"));
  EXPECT_FALSE(screen->gameObject()->activeSelf());
}

TEST_F(OnlineSceneTest, NamingTheKnockerGoesThroughTheLocalCensor) {
  StartGame();
  KnockerManager::Instance()->InitKnockers({std::make_shared<KnockerData>(false, std::nullopt, 0.5f)});
  engine.RunFrames(2, kDt);
  auto* dialog = Get<GetUserTextInputDialog>("GetUserTextInputDialog");
  ASSERT_TRUE(dialog->gameObject()->activeSelf());

  TypeAndConfirm("你是傻逼");
  PumpUntil([&] { return dialog->displayResult->TextTitle->text() == "不合规"; });
  EXPECT_EQ(dialog->displayResult->TextTitle->text(), "不合规");
  Tap(ScreenPointIn("GetUserTextInputDialog", "InfoDisplayPanel/OKButton"));  // the rejection's OK
  engine.RunFrames(5, kDt);

  TypeAndConfirm("小明");
  PumpUntil([&] { return Get<engine::Label>("Name")->text() == "小明"; });
  EXPECT_EQ(Get<engine::Label>("Name")->text(), "小明");
  EXPECT_EQ(dialog->displayResult->TextTitle->text(), "成功");
}

}  // namespace
