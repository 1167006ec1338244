// The ad component against the in-process ad network: what it asks of the network at creation
// and in which order, the banner's reload waits, the rewarded road from the prompt's call to
// the reward action, load failures, the other ad kinds and callbacks that come after the
// component is gone.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/TapTap/AdTestKit.h"
#include "services/Settings.h"
#include "services/ads/AdViews.h"

namespace {

using services::ads::AdSdk;
using TapTap::TapTapAds;

class TapTapAdsTest : public ad_test::AdTest {
 protected:
  // Creation, then frames until the banner shows and the rewarded video has loaded.
  TapTapAds* MakeReady(bool enableBanner = true) {
    log.Clear();
    TapTapAds* ads = MakeAds(enableBanner);
    EXPECT_TRUE(PumpUntil([&] {
      return LoggedFragment("素材 Cached 完毕") && (!enableBanner || Logged("[Vantor::AD] Banner视频 OnAdShow"));
    }));
    return ads;
  }
  // Frames until a new load of the kind has been asked for; the seconds that took.
  float SecondsUntilLoad(const char* kind, int loadsBefore) {
    const std::string prefix = std::string("Load ") + kind;
    float t = 0;
    while (CallCount(prefix) == loadsBefore && t < 100) {
      engine.Step(ad_test::kDt);
      t += ad_test::kDt;
    }
    return t;
  }
};

TEST_F(TapTapAdsTest, CreationInitialisesThenLoadsABannerThatShowsAndARewardedVideo) {
  TapTapAds* ads = MakeAds();
  // The two loads find the network not yet initialised and initialise it again.
  EXPECT_EQ(CallCount("Init 77 Plovinar-Android 1 taptap2 debug"), 3);
  EXPECT_TRUE(CallMade(
      "Privacy location=false locationValue=none phoneState=true imei='' wifiState=true writeExternal=true "
      "oaid=none alist=true androidId=true customer=none"));
  EXPECT_EQ(CallCount("Load"), 0);
  EXPECT_TRUE(ads->isFirst());

  ASSERT_TRUE(PumpUntil([&] { return Logged("[Vantor::AD] Banner视频 OnAdShow") && LoggedFragment("素材 Cached 完毕"); }));
  const std::vector<std::string> calls = AdSdk::Calls();
  auto at = [&](const std::string& line) { return std::find(calls.begin(), calls.end(), line) - calls.begin(); };
  EXPECT_LT(at("RequestPermission"), at("Load Banner #1 space 1001"));
  EXPECT_LT(at("Load Banner #1 space 1001"), at("Show Banner #1"));
  EXPECT_TRUE(CallMade("Load RewardVideo #1 space 1002"));
  EXPECT_FALSE(ads->isFirst());
  EXPECT_EQ(ads->banner()->baseline, 1);
  EXPECT_EQ(ads->banner()->offset, 0);
  EXPECT_FALSE(ads->banner()->request().extra.has_value());
  EXPECT_EQ(ads->banner()->request().userId, "123");
  EXPECT_EQ(ads->rewardAd()->request().extra, "{}");
  EXPECT_EQ(ads->rewardAd()->request().rewardName, "VantorRewardName");
  EXPECT_EQ(ads->rewardAd()->request().rewardCount, 9);
  EXPECT_NE(AdSdk::ViewOf(*ads->banner()), nullptr);

  auto texts = log.Texts();
  auto count = [&](const std::string& fragment) {
    return std::count_if(texts.begin(), texts.end(), [&](const std::string& t) { return t.find(fragment) != std::string::npos; });
  };
  EXPECT_EQ(count("[Vantor:TapAd] TapAd 没有初始化!将自动初始化 | Time: "), 2);
  EXPECT_EQ(count("[Vantor:TapAd] TapAd 初始化完毕 | Time: "), 1);  // the rewarded routine only
  EXPECT_EQ(count("[Vantor:TapAd] 初始化完毕 | Time: "), 3);        // one per initialisation asked for
  EXPECT_EQ(count("[Vantor:TapAd] 请求权限 | Time: "), 3);
  EXPECT_TRUE(Logged("Banner广告 Loaded 完毕! ad != null: True Thread On MainThread: True"));
  EXPECT_TRUE(Logged("RewardVideo素材 Load 完毕! ad != null: True Thread On MainThread: True"));
  EXPECT_TRUE(Logged("RewardVideo素材 Cached 完毕! ad != null: True Thread On MainThread: True"));
  EXPECT_TRUE(Logged("[Vantor::AD] Banner视频 OnAdShow"));
  // The media key is a secret: nowhere in the log or in what the network recorded.
  for (const std::string& t : log.Texts()) EXPECT_EQ(t.find(kSecretKey), std::string::npos) << t;
  for (const std::string& c : AdSdk::Calls()) EXPECT_EQ(c.find(kSecretKey), std::string::npos) << c;
}

TEST_F(TapTapAdsTest, BannerReloadWaitsGrowWithEveryClosing) {
  enum Action { Close, Click };
  struct Case {
    const char* name;
    int baseSeconds;
    std::vector<Action> actions;
    std::vector<float> waits;  // seconds before each reload is asked for
    int closeCount;            // after the actions
  } cases[] = {
      {"closings", 30, {Close, Close}, {30, 45}, 3},
      {"a click before any closing", 30, {Click, Close, Click}, {15, 30, 30}, 2},
      {"no base wait", 0, {Close, Click}, {0, 0}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdSdk::ResetForTests();
    TapTapAds* ads = MakeAds();
    ads->timeInSecondsForNextAdShow = c.baseSeconds;
    ASSERT_TRUE(PumpUntil([&] { return CallCount("Show Banner") > 0; }));
    for (std::size_t i = 0; i < c.actions.size(); ++i) {
      const int loads = CallCount("Load Banner");
      Press(*ads->banner(), c.actions[i] == Close ? "AdBannerClose" : "AdBannerStrip");
      engine.Step(ad_test::kDt);  // the network delivers the press
      // The old banner is disposed before the wait: the strip stays empty while it lasts.
      EXPECT_EQ(ads->banner(), nullptr);
      const float waited = SecondsUntilLoad("Banner", loads);
      EXPECT_NEAR(waited, c.waits[i], 2.5f * ad_test::kDt);
      const int shows = CallCount("Show Banner");
      ASSERT_TRUE(PumpUntil([&] { return CallCount("Show Banner") > shows; }));
    }
    EXPECT_EQ(ads->bannerAdCloseCount(), c.closeCount);
    engine::Destroy(ads->gameObject());
    engine.Step(ad_test::kDt);
  }
}

TEST_F(TapTapAdsTest, WithoutBannerAtCreationALaterBannerLoadsWithoutWaiting) {
  TapTapAds* ads = MakeReady(false);
  EXPECT_EQ(CallCount("Load Banner"), 0);
  EXPECT_TRUE(ads->isFirst());
  ads->LoadBannerAd(false);
  EXPECT_EQ(CallCount("Load Banner"), 1);  // at once: the network is initialised, no wait
  ads->LoadBannerAd(true);
  EXPECT_NEAR(SecondsUntilLoad("Banner", 1), 15.0f, 2.5f * ad_test::kDt);  // a reload waits as usual
  EXPECT_TRUE(CallMade("Load Banner #2 space 2001"));
}

TEST_F(TapTapAdsTest, RewardedVideoBeforeInitialisationToastsTwiceAndDropsTheAction) {
  AdSdk::Script().holdInitialisation = true;
  TapTapAds* ads = MakeAds();
  int runs = 0;
  log.Clear();
  ads->PlayRewardVideoAd([&runs] { ++runs; });
  EXPECT_EQ(log.Texts(engine::LogLevel::Info), (std::vector<std::string>{"TapAd 需要先初始化!", "[Vantor::AD] 未加载好视频,无法播放!"}));
  engine.RunFor(2.0f, ad_test::kDt);
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(CallCount("Show"), 0);
}

TEST_F(TapTapAdsTest, RewardedRoadsRunTheActionOnlyForAVerifiedReward) {
  enum Player { WatchThenClose, Skip, CloseEarly, WatchRefused };
  struct Case {
    const char* name;
    Player player;
    int actionRuns;
    std::vector<std::string> lines;  // in this order among the component's lines
    int reloads;                     // rewarded loads asked for after the show
  } cases[] = {
      {"watched to the end", WatchThenClose, 1,
       {"[Vantor::AD] RewardVideo OnAdShow", "[Vantor::AD] RewardVideo OnVideoComplete",
        "[Vantor::AD] RewardVideo OnRewardVerify rewardVerify: True rewardAmount: 9 rewardName: VantorRewardName code: 0 msg: ",
        "[Vantor::AD] RewardVideo OnAdClose"},
       2},
      {"reward refused by the network", WatchRefused, 0,
       {"[Vantor::AD] RewardVideo OnAdShow", "[Vantor::AD] RewardVideo OnVideoComplete",
        "[Vantor::AD] RewardVideo OnRewardVerify rewardVerify: False rewardAmount: 9 rewardName: VantorRewardName code: 1 msg: reward refused",
        "[Vantor::AD] RewardVideo OnAdClose"},
       2},
      {"skipped", Skip, 0,
       {"[Vantor::AD] RewardVideo OnAdShow", "[Vantor::AD] RewardVideo OnSkippedVideo", "[Vantor::AD] RewardVideo OnAdClose"},
       2},
      {"closed before the end", CloseEarly, 0, {"[Vantor::AD] RewardVideo OnAdShow", "[Vantor::AD] RewardVideo OnAdClose"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdSdk::ResetForTests();
    AdSdk::Script().refuseReward = c.player == WatchRefused;
    TapTapAds* ads = MakeReady(false);
    log.Clear();
    int runs = 0;
    const int loads = CallCount("Load RewardVideo");
    std::shared_ptr<services::ads::RewardVideoAd> shown = ads->rewardAd();
    ads->PlayRewardVideoAd([&runs] { ++runs; });
    engine.Step(ad_test::kDt);
    ASSERT_NE(AdSdk::ViewOf(*shown), nullptr);
    if (c.player == CloseEarly) {
      Press(*shown, "AdClose");
    } else if (c.player == Skip) {
      Press(*shown, "AdSkip");  // not yet skippable: nothing happens
      engine.Step(ad_test::kDt);
      EXPECT_EQ(log.Texts(), (std::vector<std::string>{"[Vantor::AD] RewardVideo OnAdShow"}));
      engine.RunFor(AdSdk::Script().skippableAfterSeconds, ad_test::kDt);
      Press(*shown, "AdSkip");
    } else {
      engine.RunFor(AdSdk::Script().videoSeconds + 0.1f, ad_test::kDt);
      ASSERT_TRUE(PumpUntil([&] { return LoggedFragment("OnRewardVerify"); }));
      // The reward's reload disposed the ad on screen; its view plays on until closed.
      EXPECT_EQ(shown->state(), services::ads::Ad::State::Disposed);
      Press(*shown, "AdClose");
    }
    ASSERT_TRUE(PumpUntil([&] { return LoggedFragment("OnAdClose"); }));
    engine.RunFrames(3, ad_test::kDt);
    EXPECT_EQ(runs, c.actionRuns);
    std::vector<std::string> lines;
    for (const std::string& t : log.Texts())
      if (t.rfind("[Vantor::AD]", 0) == 0) lines.push_back(t);
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(CallCount("Load RewardVideo") - loads, c.reloads);
    EXPECT_EQ(AdSdk::ViewOf(*shown), nullptr);
    engine::Destroy(ads->gameObject());
    engine.Step(ad_test::kDt);
  }
}

// Closed at once when it ends: the video's view and the component let it go, but the network
// holds it until the reward check answers, so the earned reward still runs the action.
TEST_F(TapTapAdsTest, ARewardCheckedAfterTheVideoClosedStillRunsTheAction) {
  TapTapAds* ads = MakeReady(false);
  std::weak_ptr<services::ads::RewardVideoAd> shown = ads->rewardAd();
  int runs = 0;
  ads->PlayRewardVideoAd([&runs] { ++runs; });
  engine.Step(ad_test::kDt);
  auto* view = AdSdk::ViewOf(*shown.lock())->GetComponent<services::ads::AdView>();
  for (int i = 0; i < 1000 && !view->finished; ++i) engine.Step(ad_test::kDt);
  ASSERT_TRUE(view->finished);
  Press(*shown.lock(), "AdClose");  // in the frame the video ended, before the check answers
  ASSERT_TRUE(PumpUntil([&] { return LoggedFragment("OnRewardVerify") && LoggedFragment("OnAdClose"); }));
  EXPECT_EQ(runs, 1);
  engine.RunFrames(3, ad_test::kDt);
  EXPECT_TRUE(shown.expired());  // nothing keeps it once answered
}

TEST_F(TapTapAdsTest, LoadErrorsAreLoggedAndAFailedVideoReloadsThroughItsShow) {
  AdSdk::Script().loadFailures = {{services::ads::AdKind::RewardVideo, 7, std::nullopt},
                                  {services::ads::AdKind::Banner, 3, "no fill {0} %s"}};
  TapTapAds* ads = MakeAds();
  ASSERT_TRUE(PumpUntil([&] { return log.Texts(engine::LogLevel::Error).size() >= 2; }));
  const auto errors = log.Texts(engine::LogLevel::Error);
  EXPECT_NE(std::find(errors.begin(), errors.end(), "加载激励视频错误! 错误 code: 7 message: NULL"), errors.end());
  EXPECT_NE(std::find(errors.begin(), errors.end(), "加载Banner错误! 错误 code: 3 message: no fill {0} %s"), errors.end());
  engine.RunFor(1.0f, ad_test::kDt);
  EXPECT_EQ(CallCount("Show Banner"), 0);  // no banner: nothing can reload it
  EXPECT_EQ(CallCount("Load"), 2);         // nothing retried

  // The failed video stays; showing it fails and reloads, and the action does not run.
  int runs = 0;
  ads->PlayRewardVideoAd([&runs] { ++runs; });
  ASSERT_TRUE(PumpUntil([&] { return LoggedFragment("素材 Cached 完毕"); }));
  EXPECT_TRUE(Logged("[Vantor::AD] RewardVideo OnVideoError"));
  EXPECT_EQ(CallCount("Load RewardVideo"), 2);
  EXPECT_EQ(runs, 0);
}

TEST_F(TapTapAdsTest, BannerPlayChecks) {
  TapTapAds* ads = MakeReady();
  log.Clear();
  ads->PlayBannerAd(2, 0);
  engine.Step(ad_test::kDt);
  EXPECT_EQ(log.Texts(engine::LogLevel::Error), (std::vector<std::string>{"Banner Baseline 只能设置成 0 或者 1"}));
  EXPECT_EQ(ads->banner()->baseline, 2);
  EXPECT_EQ(CallCount("Show Banner"), 2);
  ads->PlayBannerAd(-1, 5);
  EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 2u);  // negative baselines fail too

  // Closed: the strip is gone; while the reload waits there is no banner to show.
  Press(*ads->banner(), "AdBannerClose");
  engine.Step(ad_test::kDt);
  log.Clear();
  ads->PlayBannerAd(1, 0);
  EXPECT_EQ(log.Texts(engine::LogLevel::Error), (std::vector<std::string>{"[Vantor::AD] 未加载好视频,无法播放!"}));
}

TEST_F(TapTapAdsTest, SplashInterstitialAndUserActions) {
  TapTapAds* ads = MakeReady(false);
  log.Clear();
  ads->PlaySplashAd();
  ads->PlayInterstitialAd();
  EXPECT_EQ(log.Texts(engine::LogLevel::Error),
            (std::vector<std::string>{"[Vantor::AD] 未加载好视频,无法播放!", "[Vantor::AD] 未加载好视频,无法播放!"}));

  ads->LoadSplashAd(false);
  ads->LoadInterstitialAd(false);
  ASSERT_TRUE(PumpUntil([&] { return LoggedFragment("OnSplashAdLoad") && LoggedFragment("OnInterstitialAdLoad"); }));
  EXPECT_TRUE(Logged("[Vantor::AD] Splash广告 OnSplashAdLoad! ad != null: True Thread On MainThread: True"));
  EXPECT_TRUE(CallMade("Load Splash #1 space 1003"));
  EXPECT_TRUE(CallMade("Load Interstitial #1 space 1004"));
  EXPECT_EQ(ads->splashAd()->request().extra, "{}");
  EXPECT_EQ(CallCount("Show"), 0);  // a loaded splash or interstitial only logs

  ads->PlaySplashAd();
  Press(*ads->splashAd(), "AdSkip");
  ads->PlayInterstitialAd();
  engine.Step(ad_test::kDt);
  Press(*ads->interstitialAd(), "AdClose");
  engine.Step(ad_test::kDt);
  EXPECT_TRUE(Logged("[Vantor::AD] Splash视频 OnAdSkip"));
  EXPECT_TRUE(Logged("[Vantor::AD] Interstitial视频 OnAdShow"));
  EXPECT_TRUE(Logged("[Vantor::AD] Interstitial视频 OnAdClose"));
  ads->PlaySplashAd();  // shown again: it times out
  engine.RunFor(AdSdk::Script().splashSeconds + 0.1f, ad_test::kDt);
  EXPECT_TRUE(Logged("[Vantor::AD] Splash视频 OnAdTimeOver"));

  // A second splash load disposes the first.
  auto first = ads->splashAd();
  ads->LoadSplashAd(false);
  EXPECT_EQ(first->state(), services::ads::Ad::State::Disposed);

  ads->OnClickUserActionButton();
  ASSERT_TRUE(PumpUntil([&] { return Logged("上报成功"); }));
  EXPECT_TRUE(CallMade("Upload 3 [0 0 0] [1 1000 1] [2 2000 0]"));
}

TEST_F(TapTapAdsTest, SettingsFillTheAccountAndABadIdentifierIsAWarning) {
  services::Settings s;
  s.adMediaId = "4242";
  s.adMediaKey = kSecretKey;
  s.adPortraitBannerId = "11";
  s.adLandscapeRewardId = "12x";
  auto* ads = engine.ActiveScene().CreateGameObject("Ads")->AddComponent<TapTapAds>([&s](TapTapAds& a) { a.ApplySettings(s); });
  EXPECT_EQ(ads->mediaId, 4242);
  EXPECT_EQ(ads->mediaKey, kSecretKey);
  EXPECT_EQ(ads->PORTRAIT_BANNER_ID, 11);
  EXPECT_EQ(ads->LANDSCAPE_REWARD_ID, 0);
  EXPECT_EQ(log.Texts(engine::LogLevel::Warning), (std::vector<std::string>{"Setting adLandscapeRewardId is not a whole number; 0 is used"}));
  EXPECT_TRUE(CallMade("Init 4242 Plovinar-Android 1 taptap2 debug"));
}

// Callbacks that come after the component is gone: loads under way, a banner on screen, a video
// being watched. They reach no freed memory (the sanitizer build runs this) and do nothing but
// log, except the reward action, whose owner guards itself.
TEST_F(TapTapAdsTest, CallbacksAfterTheComponentIsGoneReachNothing) {
  // Loads under way when the component goes.
  TapTapAds* early = MakeAds();
  engine::Destroy(early->gameObject());
  engine.RunFor(1.0f, ad_test::kDt);
  EXPECT_EQ(CallCount("Load"), 0);  // its routines stopped with it

  TapTapAds* ads = MakeReady();
  std::shared_ptr<services::ads::BannerAd> banner = ads->banner();
  std::shared_ptr<services::ads::RewardVideoAd> video = ads->rewardAd();
  int runs = 0;
  ads->PlayRewardVideoAd([&runs] { ++runs; });
  ads->LoadBannerAd(false);  // a reload waiting 15 s
  engine.Step(ad_test::kDt);
  engine::Destroy(ads->gameObject());
  engine.Step(ad_test::kDt);
  banner.reset();
  const int loads = CallCount("Load");
  engine.RunFor(AdSdk::Script().videoSeconds + 0.5f, ad_test::kDt);
  ASSERT_TRUE(PumpUntil([&] { return LoggedFragment("OnRewardVerify"); }));
  Press(*video, "AdClose");
  engine.RunFor(20.0f, ad_test::kDt);
  EXPECT_EQ(runs, 1);                    // the reward was earned
  EXPECT_EQ(CallCount("Load"), loads);   // nobody is left to reload
  EXPECT_TRUE(Logged("[Vantor::AD] RewardVideo OnAdClose"));
}

}  // namespace
