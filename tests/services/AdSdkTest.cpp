// The in-process ad network on its own: a load answers on the main thread unless its ad was
// disposed or let go meanwhile; a rewarded video that is not loaded reports a video error when
// shown; a banner's strip sits at the edge its baseline names and leaves with its disposal,
// while a video being watched plays on until closed.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "services/ads/AdSdk.h"
#include "services/ads/AdViews.h"

namespace {

using namespace services::ads;

struct Recorder : IBannerAdLoadListener, IRewardVideoAdLoadListener, IRewardVideoInteractionListener {
  std::vector<std::string> heard;
  void OnBannerAdLoad(BannerAd&) override { heard.push_back("banner loaded"); }
  void OnError(int code, const std::optional<std::string>& message) override {
    heard.push_back("error " + std::to_string(code) + " " + message.value_or("-"));
  }
  void OnRewardVideoAdCached(RewardVideoAd&) override { heard.push_back("cached"); }
  void OnRewardVideoAdLoad(RewardVideoAd&) override { heard.push_back("loaded"); }
  void OnAdShow(RewardVideoAd&) override { heard.push_back("show"); }
  void OnAdClose(RewardVideoAd&) override { heard.push_back("close"); }
  void OnVideoComplete(RewardVideoAd&) override { heard.push_back("complete"); }
  void OnVideoError(RewardVideoAd&) override { heard.push_back("video error"); }
  void OnRewardVerify(RewardVideoAd&, bool verify, int amount, const std::string& name, int, const std::string&) override {
    heard.push_back("verify " + std::string(verify ? "yes " : "no ") + std::to_string(amount) + " " + name);
  }
  void OnSkippedVideo(RewardVideoAd&) override { heard.push_back("skipped"); }
  void OnAdClick(RewardVideoAd&) override { heard.push_back("click"); }
};

class AdSdkTest : public ::testing::Test {
 protected:
  ~AdSdkTest() override { engine::Screen::Reset(); }
  void Pump(int frames = 30) {
    for (int i = 0; i < frames; ++i) {
      engine.Step(1 / 60.f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
  engine::Engine engine;
};

TEST_F(AdSdkTest, LoadsAnswerOnlyAdsThatAreStillWanted) {
  auto kept = std::make_shared<BannerAd>(AdRequest{});
  auto disposed = std::make_shared<BannerAd>(AdRequest{});
  auto dropped = std::make_shared<BannerAd>(AdRequest{});
  auto failing = std::make_shared<RewardVideoAd>(AdRequest{});
  for (auto* ad : {kept.get(), disposed.get(), dropped.get()}) ad->loadListener = recorder;
  failing->loadListener = recorder;
  AdSdk::Script().loadFailures = {{AdKind::RewardVideo, 5, std::nullopt}};
  kept->Load();
  disposed->Load();
  dropped->Load();
  failing->Load();
  disposed->Dispose();
  dropped.reset();
  Pump();
  // The answers hop through worker threads, so they come in either order, as a network's do.
  std::vector<std::string> heard = recorder->heard;
  std::sort(heard.begin(), heard.end());
  EXPECT_EQ(heard, (std::vector<std::string>{"banner loaded", "error 5 -"}));
  EXPECT_EQ(kept->state(), Ad::State::Loaded);
  EXPECT_EQ(failing->state(), Ad::State::Failed);

  // Shown although it failed: it says so, so that the game can load again.
  failing->interactionListener = recorder;
  failing->Show();
  Pump(2);
  EXPECT_EQ(recorder->heard.back(), "video error");
  EXPECT_EQ(AdSdk::ViewOf(*failing), nullptr);
}

TEST_F(AdSdkTest, BannerStripsSitAtTheirEdgeAndLeaveWithTheirDisposal) {
  engine::Screen::SetSize(540, 960);
  engine::Screen::SetDpi(320);  // 82 dp = 164 pixels
  struct Case {
    int baseline;
    int offset;
    float bottom;
  } cases[] = {{1, 0, 0}, {1, 20, 20}, {0, 0, 960 - 164}, {0, 10, 960 - 174}, {2, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.baseline * 100 + c.offset);
    auto banner = std::make_shared<BannerAd>(AdRequest{});
    banner->Load();
    Pump();
    banner->baseline = c.baseline;
    banner->offset = c.offset;
    banner->Show();
    Pump(2);
    engine::GameObject* view = AdSdk::ViewOf(*banner);
    ASSERT_NE(view, nullptr);
    auto* strip = static_cast<engine::RectTransform*>(view->transform()->GetChild(0));
    engine::Vector3 corners[4];
    strip->GetWorldCorners(corners);
    EXPECT_NEAR(corners[0].y, c.bottom, 0.5f);
    EXPECT_NEAR(corners[2].y - corners[0].y, 164, 0.5f);
    EXPECT_NEAR(corners[2].x - corners[0].x, 540, 0.5f);
    banner->Dispose();
    Pump(2);
    EXPECT_EQ(AdSdk::ViewOf(*banner), nullptr);
  }

  // A video on screen plays on when disposed, and its closing is still heard.
  auto video = std::make_shared<RewardVideoAd>(AdRequest{});
  video->Load();
  Pump();
  video->interactionListener = recorder;
  video->Show();
  Pump(2);
  video->Dispose();
  Pump(2);
  engine::GameObject* view = AdSdk::ViewOf(*video);
  ASSERT_NE(view, nullptr);
  view->GetComponent<AdView>()->Close();
  Pump(2);
  EXPECT_EQ(recorder->heard, (std::vector<std::string>{"show", "close"}));
  EXPECT_EQ(AdSdk::ViewOf(*video), nullptr);
}

}  // namespace
