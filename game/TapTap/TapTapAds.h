#pragma once
// TapTapAds: the game's ad component on the ad network (services::ads::AdSdk).
//
// At creation it notes the main thread, initialises the network, and starts loading a banner
// (when EnableBannerAd is set) and a rewarded video. A loaded banner shows at once (baseline 1,
// the bottom edge); closing or clicking it loads the next one, after a wait of
// timeInSecondsForNextAdShow * bannerAdCloseCount / 2 seconds (15 s, then 30 s after the first
// closing, 45 s after the second ...; the first banner does not wait). Every closing raises the
// count for good. PlayRewardVideoAd shows the rewarded video and runs the action for every
// reward the network reports verified; every show ends in a reload. Splash and interstitial ads
// and an upload of sample user actions are public operations for scene wiring.
//
// Loads are routines of this component (they stop with it). The listeners the network calls
// hold the component by Ref: a callback that comes after the component is gone only logs and
// runs its reward action (whose owner guards itself), never reaches freed memory.
//
// Developer messages go to the engine log ("[Vantor:TapAd] <text> | Time: <local time>" for
// ShowText); the two player messages of the rewarded road are toasts. The media key is a
// setting and never written anywhere.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "Ad/RewardAdInterface.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "services/ads/AdSdk.h"

namespace services {
struct Settings;
}

namespace TapTap {

class TapTapAds : public Ad::RewardAdInterface {
 public:
  // The ad account (settings of the deployment, see ApplySettings).
  std::string mediaKey;  // secret: never logged or shown
  int mediaId = 0;
  std::string mediaName = "Plovinar-Android";
  int PORTRAIT_BANNER_ID = 0;
  int LANDSCAPE_BANNER_ID = 0;
  int PORTRAIT_REWARD_ID = 0;
  int LANDSCAPE_REWARD_ID = 0;
  int PORTRAIT_SPLASH_ID = 0;
  int LANDSCAPE_SPLASH_ID = 0;
  int PORTRAIT_INTERSTITIAL_ID = 0;
  int LANDSCAPE_INTERSTITIAL_ID = 0;
  bool EnableBannerAd = true;
  int timeInSecondsForNextAdShow = 30;

  static constexpr const char* kRewardName = "VantorRewardName";
  static constexpr int kRewardCount = 9;
  static constexpr const char* kUserId = "123";
  static constexpr const char* kNotLoaded = "[Vantor::AD] 未加载好视频,无法播放!";
  static constexpr const char* kNeedsInit = "TapAd 需要先初始化!";

  // Fills the account fields from the settings; an identifier that is not a whole number is a
  // warning naming its key, and stays 0.
  void ApplySettings(const services::Settings& settings);

  void Awake() override;

  void Init();
  void ShowText(const std::string& content);
  void RequestPermission();
  void LoadBannerAd(bool isHorizontal);
  void LoadRewardVideoAd(bool horizontal);
  void LoadSplashAd(bool isHorizontal);
  void LoadInterstitialAd(bool isHorizontal);
  void PlayRewardVideoAd(std::function<void()> onRewardVerify) override;
  void PlayBannerAd(int baseLine, int offset);
  void PlaySplashAd();
  void PlayInterstitialAd();
  void OnClickUserActionButton();
  bool HasLoadRewardVideo() const { return static_cast<bool>(_tapRewardAd); }
  void OnBannerAdClose() {}

  // State, for tests and the listeners.
  int bannerAdCloseCount() const { return _bannerAdCloseCount; }
  bool isFirst() const { return _isFirst; }
  const std::shared_ptr<services::ads::BannerAd>& banner() const { return _tapBannerAd; }
  const std::shared_ptr<services::ads::RewardVideoAd>& rewardAd() const { return _tapRewardAd; }
  const std::shared_ptr<services::ads::SplashAd>& splashAd() const { return _tapSplashAd; }
  const std::shared_ptr<services::ads::InterstitialAd>& interstitialAd() const { return _tapInterstitialAd; }
  static bool OnMainThread() { return std::this_thread::get_id() == mainThreadId; }
  // The banner reload wait in milliseconds for the current settings and count.
  int BannerReloadWaitMilliseconds() const;

  // The callback objects the network calls; each holds the component that made it.
  class FormalCustomControllerWrapper : public services::ads::ICustomController {
   public:
    explicit FormalCustomControllerWrapper(TapTapAds* owner) : example(owner) {}
    bool CanUseLocation() override { return false; }
    std::optional<services::ads::AdLocation> GetTapAdLocation() override { return std::nullopt; }
    bool CanUsePhoneState() override { return true; }
    std::string GetDevImei() override { return ""; }
    bool CanUseWifiState() override { return true; }
    bool CanUseWriteExternal() override { return true; }
    std::optional<std::string> GetDevOaid() override { return std::nullopt; }
    bool Alist() override { return true; }
    bool CanUseAndroidId() override { return true; }
    std::optional<std::string> ProvideCustomer() override { return std::nullopt; }
    engine::Ref<TapTapAds> example;
  };
  class RewardVideoAdLoadListener : public services::ads::IRewardVideoAdLoadListener {
   public:
    explicit RewardVideoAdLoadListener(TapTapAds* owner) : example(owner) {}
    void OnRewardVideoAdCached(services::ads::RewardVideoAd& ad) override;
    void OnRewardVideoAdLoad(services::ads::RewardVideoAd& ad) override;
    void OnError(int code, const std::optional<std::string>& message) override;
    engine::Ref<TapTapAds> example;
  };
  class RewardVideoInteractionListener : public services::ads::IRewardVideoInteractionListener {
   public:
    RewardVideoInteractionListener(TapTapAds* owner, std::function<void()> action)
        : example(owner), onRewardVerifyAction(std::move(action)) {}
    void OnAdShow(services::ads::RewardVideoAd& ad) override;
    void OnAdClose(services::ads::RewardVideoAd& ad) override;
    void OnVideoComplete(services::ads::RewardVideoAd& ad) override;
    void OnVideoError(services::ads::RewardVideoAd& ad) override;
    void OnRewardVerify(services::ads::RewardVideoAd& ad, bool rewardVerify, int rewardAmount,
                        const std::string& rewardName, int code, const std::string& msg) override;
    void OnSkippedVideo(services::ads::RewardVideoAd& ad) override;
    void OnAdClick(services::ads::RewardVideoAd& ad) override;
    engine::Ref<TapTapAds> example;
    std::function<void()> onRewardVerifyAction;
  };
  class BannerAdLoadListener : public services::ads::IBannerAdLoadListener {
   public:
    explicit BannerAdLoadListener(TapTapAds* owner) : example(owner) {}
    void OnBannerAdLoad(services::ads::BannerAd& ad) override;
    void OnError(int code, const std::optional<std::string>& message) override;
    engine::Ref<TapTapAds> example;
  };
  class BannerInteractionListener : public services::ads::IBannerInteractionListener {
   public:
    explicit BannerInteractionListener(TapTapAds* owner) : example(owner) {}
    void OnAdShow(services::ads::BannerAd& ad) override;
    void OnAdClose(services::ads::BannerAd& ad) override;
    void OnAdClick(services::ads::BannerAd& ad) override;
    void OnDownloadClick(services::ads::BannerAd& ad) override;
    engine::Ref<TapTapAds> example;
  };
  class SplashAdLoadListener : public services::ads::ISplashAdLoadListener {
   public:
    explicit SplashAdLoadListener(TapTapAds* owner) : example(owner) {}
    void OnSplashAdLoad(services::ads::SplashAd& ad) override;
    void OnError(int code, const std::optional<std::string>& message) override;
    engine::Ref<TapTapAds> example;
  };
  class SplashInteractionListener : public services::ads::ISplashInteractionListener {
   public:
    explicit SplashInteractionListener(TapTapAds* owner) : example(owner) {}
    void OnAdSkip(services::ads::SplashAd& ad) override;
    void OnAdTimeOver(services::ads::SplashAd& ad) override;
    engine::Ref<TapTapAds> example;
  };
  class InterstitialAdLoadListener : public services::ads::IInterstitialAdLoadListener {
   public:
    explicit InterstitialAdLoadListener(TapTapAds* owner) : example(owner) {}
    void OnInterstitialAdLoad(services::ads::InterstitialAd& ad) override;
    void OnError(int code, const std::optional<std::string>& message) override;
    engine::Ref<TapTapAds> example;
  };
  class InterstitialAdInteractionListener : public services::ads::IInterstitialAdInteractionListener {
   public:
    explicit InterstitialAdInteractionListener(TapTapAds* owner) : example(owner) {}
    void OnAdShow(services::ads::InterstitialAd& ad) override;
    void OnAdClose(services::ads::InterstitialAd& ad) override;
    void OnAdError(services::ads::InterstitialAd& ad) override;
    engine::Ref<TapTapAds> example;
  };
  class CustomUserAction : public services::ads::IUserActionCallback {
   public:
    explicit CustomUserAction(TapTapAds* owner) : example(owner) {}
    void OnSuccess() override;
    void OnError(int code, const std::optional<std::string>& message) override;
    engine::Ref<TapTapAds> example;
  };

 private:
  services::ads::AdRequest Request(int portrait, int landscape, bool horizontal, bool withExtra) const;
  // Steps 1 and 2 of every load: initialise again and wait while the network is not ready.
  bool NeedsInit();
  engine::Routine BannerLoadRoutine(bool isHorizontal);
  engine::Routine RewardLoadRoutine(bool horizontal);
  // The splash and interstitial loads, and their shows.
  template <class A, class L>
  engine::Routine FullScreenLoadRoutine(std::shared_ptr<A> TapTapAds::*field, int portrait, int landscape, bool horizontal);
  template <class A, class L>
  void PlayFullScreen(const std::shared_ptr<A>& ad);

  int _bannerAdCloseCount = 1;
  bool _isFirst = false;
  std::shared_ptr<services::ads::RewardVideoAd> _tapRewardAd;
  std::shared_ptr<services::ads::BannerAd> _tapBannerAd;
  std::shared_ptr<services::ads::SplashAd> _tapSplashAd;
  std::shared_ptr<services::ads::InterstitialAd> _tapInterstitialAd;
  static inline std::thread::id mainThreadId;
};

}  // namespace TapTap
