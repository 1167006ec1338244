// The main scene with the embedded online services, driven by touches and typed text: naming the
// knocker goes through the local censor.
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

  // Frames with a little real time between them, for the services' worker threads.
  template <class F>
  void PumpUntil(F done, int maxFrames = 600) {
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

TEST_F(OnlineSceneTest, NamingTheKnockerGoesThroughTheLocalCensor) {
  StartGame();
  KnockerManager::Instance()->InitKnockers({std::make_shared<KnockerData>(false, std::nullopt, 0.5f)});
  engine.RunFrames(2, kDt);
  auto* dialog = Get<GetUserTextInputDialog>("GetUserTextInputDialog");
  ASSERT_TRUE(dialog->gameObject()->activeSelf());

  TypeAndConfirm("你是傻逼");
  PumpUntil([&] { return dialog->displayResult->TextTitle->text() == "不合规"; }, 240);
  EXPECT_EQ(dialog->displayResult->TextTitle->text(), "不合规");
  Tap(ScreenPointOf("OKButton"));  // the rejection's OK
  engine.RunFrames(5, kDt);

  TypeAndConfirm("小明");
  PumpUntil([&] { return Get<engine::Label>("Name")->text() == "小明"; }, 240);
  EXPECT_EQ(Get<engine::Label>("Name")->text(), "小明");
  EXPECT_EQ(dialog->displayResult->TextTitle->text(), "成功");
}

}  // namespace
