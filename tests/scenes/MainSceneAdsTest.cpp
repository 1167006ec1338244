// Ads on the real main scene, driven by touches: the banner shows in its strip at the bottom,
// which no control of the game covers, and reloads after a touch; the ad-gated button opens its
// prompt; a cancel runs nothing; a confirmed video watched to the end opens the free own-word
// entry; a skipped one, or one whose reward the network refuses, does not; in no-ad mode the
// entry opens at once.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "Ad/DoThisAfterAdButton.h"
#include "Ad/PromptRewardAdPanel.h"
#include "MainSceneKit.h"
#include "TapTap/TapTapAds.h"
#include "UI/UIControl.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "services/ads/AdSdk.h"

namespace {

using scenetest::kDt;

class MainSceneAdsTest : public scenetest::MainSceneTest {
 protected:
  // Frames until done() holds; the ad network answers through a worker thread.
  bool PumpUntil(const std::function<bool()>& done, int maxFrames = 600) {
    for (int i = 0; i < maxFrames && !done(); ++i) {
      engine.Step(kDt);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  bool Shown(const std::string& name) {
    engine::GameObject* go = engine.ActiveScene().Find(name);
    return go && go->activeInHierarchy();
  }
  // The screen rectangle of a UI element (pixels).
  engine::Rect ScreenRect(const std::string& name) { return ScreenRect(Find(name)); }
  engine::Rect ScreenRect(engine::GameObject* go) {
    auto* rt = static_cast<engine::RectTransform*>(go->transform());
    engine::Vector3 c[4];
    rt->GetWorldCorners(c);
    engine::Canvas* canvas = rt->gameObject()->GetComponentInParent<engine::Canvas>()->rootCanvas();
    const engine::Vector3 lo = canvas->WorldToScreen(c[0]);
    const engine::Vector3 hi = canvas->WorldToScreen(c[2]);
    return engine::Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
  }
  // The scene's rewarded video has loaded (a show before that fails and reloads).
  bool VideoReady() {
    auto* ads = engine::FindObjectOfType<TapTap::TapTapAds>();
    return ads && ads->rewardAd() && ads->rewardAd()->state() == services::ads::Ad::State::Loaded;
  }
  // Opens the ad-gated button's prompt and confirms it; the video is on screen after this.
  void WatchAdFor(const char* gatedButton) {
    ASSERT_TRUE(PumpUntil([&] { return VideoReady(); }));
    Tap(ScreenPointOf(gatedButton));
    ASSERT_TRUE(Shown("PromptRewardAdPanel"));
    EXPECT_FALSE(Shown("RefuseButton"));  // the free entry cannot be had by refusing
    Tap(ScreenPointOf("ConfirmButton"));
    EXPECT_FALSE(Shown("PromptRewardAdPanel"));
    ASSERT_TRUE(PumpUntil([&] { return Shown("AdRewardVideo"); }));
  }
  engine::LogCapture log;
};

TEST_F(MainSceneAdsTest, TheBannerShowsInItsStripWhichNoControlCovers) {
  StartGame();
  ASSERT_TRUE(PumpUntil([&] { return Shown("AdBannerStrip"); }));
  engine.RunFrames(2, kDt);  // the layout of the new strip

  // The strip the layout keeps: 82 dp at the window's 96 dpi, across the bottom of the screen.
  const engine::Rect space = ScreenRect("BlankSpaceForAd");
  const engine::Rect banner = ScreenRect("AdBannerStrip");
  EXPECT_NEAR(space.height, 82 * 96 / 160.f, 0.5f);
  EXPECT_NEAR(space.yMin(), 0, 0.5f);
  EXPECT_NEAR(space.width, scenetest::kScreenWidth, 0.5f);
  EXPECT_NEAR(banner.yMin(), space.yMin(), 0.5f);
  EXPECT_NEAR(banner.yMax(), space.yMax(), 0.5f);
  // Every control of the in-game UI lies above it.
  for (engine::Button* b : Find("InGameUI")->GetComponentsInChildren<engine::Button>()) {
    const engine::Rect r = ScreenRect(b->gameObject());
    EXPECT_GE(r.yMin(), space.yMax()) << b->gameObject()->name();
  }

  // A touch on the strip goes to the banner, not to the game: it reloads, after 15 s.
  const int loads = [] {
    int n = 0;
    for (const auto& c : services::ads::AdSdk::Calls()) n += c.rfind("Load Banner", 0) == 0;
    return n;
  }();
  Tap({space.xMin() + space.width * 0.3f, space.yMin() + space.height / 2});
  EXPECT_TRUE(log.Contains("[Vantor::AD] Banner视频 OnAdClick"));
  EXPECT_FALSE(Shown("AdBannerStrip"));
  engine.RunFor(15.2f, kDt);
  ASSERT_TRUE(PumpUntil([&] { return Shown("AdBannerStrip"); }));
  int now = 0;
  for (const auto& c : services::ads::AdSdk::Calls()) now += c.rfind("Load Banner", 0) == 0;
  EXPECT_EQ(now, loads + 1);
}

TEST_F(MainSceneAdsTest, AWatchedVideoOpensTheFreeEntryAndCancelOrSkipDoNot) {
  StartGame();
  ASSERT_TRUE(PumpUntil([&] { return log.ContainsFragment("素材 Cached 完毕"); }));

  // Cancel: the prompt closes, nothing opens, no video.
  Tap(ScreenPointOf("FreeCallMeButton"));
  ASSERT_TRUE(Shown("PromptRewardAdPanel"));
  EXPECT_EQ(UIControl::Instance()->RewardAdPanel->TitleText->text(), "免费称呼");
  EXPECT_EQ(UIControl::Instance()->RewardAdPanel->ConfirmText->text(), "看广告");
  Tap(ScreenPointOf("CancelButton"));
  engine.RunFrames(5, kDt);
  EXPECT_FALSE(Shown("PromptRewardAdPanel"));
  EXPECT_FALSE(Shown("AdRewardVideo"));
  EXPECT_FALSE(Shown("NewCallMeDialog"));

  // Skipped: the video closes, no entry.
  WatchAdFor("FreeCallMeButton");
  engine.RunFor(2.1f, kDt);
  Tap(ScreenPointOf("AdSkip"));
  ASSERT_TRUE(PumpUntil([&] { return log.ContainsFragment("OnSkippedVideo") && !Shown("AdRewardVideo"); }));
  engine.RunFor(1.0f, kDt);
  EXPECT_FALSE(Shown("NewCallMeDialog"));

  // Watched to the end: the reward is verified and the free entry opens (no cost button).
  WatchAdFor("FreeCallMeButton");
  EXPECT_FALSE(Shown("NewCallMeDialog"));
  engine.RunFor(5.1f, kDt);
  ASSERT_TRUE(PumpUntil([&] { return Shown("NewCallMeDialog"); }));
  Tap(ScreenPointOf("AdClose"));
  EXPECT_FALSE(Shown("AdRewardVideo"));
  engine::GameObject* dialog = Find("NewCallMeDialog");
  bool okShown = false, costShown = false;
  for (engine::Button* b : dialog->GetComponentsInChildren<engine::Button>()) {
    if (b->gameObject()->name() == "OKButton" && b->gameObject()->activeInHierarchy()) okShown = true;
    if (b->gameObject()->name() == "CostButton" && b->gameObject()->activeInHierarchy()) costShown = true;
  }
  EXPECT_TRUE(okShown);
  EXPECT_FALSE(costShown);
}

TEST_F(MainSceneAdsTest, AVideoWhoseRewardTheNetworkRefusesOpensNothing) {
  services::ads::AdSdk::Script().refuseReward = true;
  StartGame();
  WatchAdFor("FreeCallMeButton");
  engine.RunFor(5.1f, kDt);
  ASSERT_TRUE(PumpUntil([&] { return log.ContainsFragment("OnRewardVerify rewardVerify: False"); }));
  Tap(ScreenPointOf("AdClose"));
  engine.RunFor(1.0f, kDt);
  EXPECT_FALSE(Shown("NewCallMeDialog"));
  EXPECT_FALSE(Shown("AdRewardVideo"));
}

TEST_F(MainSceneAdsTest, NoAdModeOpensTheEntryAtOnce) {
  StartGame();
  Get<Ad::DoThisAfterAdButton>("FreeCallMeButton")->NoAdMode = true;
  Tap(ScreenPointOf("FreeCallMeButton"));
  EXPECT_FALSE(Shown("PromptRewardAdPanel"));
  EXPECT_TRUE(Shown("NewCallMeDialog"));
  EXPECT_FALSE(Shown("AdRewardVideo"));
}

// The scene goes while the reward is being checked and a banner reload waits: the answers
// that come afterwards reach nothing of the old scene (the sanitizer build runs this).
TEST_F(MainSceneAdsTest, AnswersAfterTheSceneIsGoneReachNothing) {
  StartGame();
  ASSERT_TRUE(PumpUntil([&] { return Shown("AdBannerStrip") && log.ContainsFragment("素材 Cached 完毕"); }));
  Tap(ScreenPointOf("AdBannerClose"));  // the next banner waits 30 s
  WatchAdFor("FreeCallMeButton");
  engine.RunFor(5.05f, kDt);  // watched: the reward check is on its way
  engine.LoadScene(scenes::kMainScene);
  ASSERT_TRUE(PumpUntil([&] { return log.ContainsFragment("OnRewardVerify"); }));
  engine.RunFor(31.0f, kDt);
  EXPECT_FALSE(Shown("NewCallMeDialog"));
  EXPECT_FALSE(Shown("AdRewardVideo"));
}

}  // namespace
