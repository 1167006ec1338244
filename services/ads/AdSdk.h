#pragma once
// AdSdk: the ad network as the game uses it, served in-process (its state: AdNetwork, AdSdk.cpp).
//
// Initialisation takes a configuration, a privacy controller and a callback for its end; the
// flag IsInited() turns on when it has ended. Ads of four kinds (banner, rewarded video, splash,
// interstitial) are made from an AdRequest, get a load listener, load, get an interaction
// listener, show and are disposed. User actions can be uploaded.
//
// Threads: the network's work (initialisation, loads, the reward check, uploads) runs on a
// worker thread; every listener call is delivered on the engine's main thread through the
// engine's dispatcher (MainThreadDispatcher), after the work, in the frame's posted-calls phase.
// Deliveries that find their ad disposed or freed are dropped, and listeners are held by the
// ad object that serves them, so a callback never reaches an ad that is gone.
//
// What shows: ads are drawn as UI of the running scene, on their own overlay canvas on top of
// the game (AdViews.h): a banner strip at the top (baseline 0) or bottom (any other baseline)
// edge, kBannerHeightDp high, with a close mark; a rewarded video that counts down, can be
// skipped or closed and has its reward checked when watched to the end; a splash that can be
// skipped or times out; an interstitial with a close mark. The views belong to the scene and go
// with it.
//
// Tests script the network through AdSdk::Script() (failures, video length) and read what it
// was asked to do from AdSdk::Calls().
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace services::ads {

// The kinds of ads, as the network names them in its callbacks.
enum class AdKind { Banner, RewardVideo, Splash, Interstitial };
const char* KindName(AdKind kind);

// Height of a banner in density-independent pixels (1/160 inch).
inline constexpr float kBannerHeightDp = 82.0f;

struct AdConfig {
  int mediaId = 0;
  std::string mediaName;
  std::string mediaKey;  // secret: never logged or shown
  bool enableDebugLog = false;
  std::string mediaVersion;
  std::string channel;
};

// What the game lets the network use on the device.
struct AdLocation {
  double latitude = 0;
  double longitude = 0;
  double accuracy = 0;
};
class ICustomController {
 public:
  virtual ~ICustomController() = default;
  virtual bool CanUseLocation() = 0;
  virtual std::optional<AdLocation> GetTapAdLocation() = 0;
  virtual bool CanUsePhoneState() = 0;
  virtual std::string GetDevImei() = 0;
  virtual bool CanUseWifiState() = 0;
  virtual bool CanUseWriteExternal() = 0;
  virtual std::optional<std::string> GetDevOaid() = 0;
  virtual bool Alist() = 0;
  virtual bool CanUseAndroidId() = 0;
  virtual std::optional<std::string> ProvideCustomer() = 0;
};

struct AdRequest {
  int spaceId = 0;
  std::optional<std::string> extra;  // rewarded, splash and interstitial requests
  std::string rewardName;            // rewarded requests
  int rewardCount = 0;
  std::string userId;
};

class Ad;
class BannerAd;
class RewardVideoAd;
class SplashAd;
class InterstitialAd;

// Load errors carry a code and an optional message.
class IRewardVideoAdLoadListener {
 public:
  virtual ~IRewardVideoAdLoadListener() = default;
  virtual void OnRewardVideoAdCached(RewardVideoAd& ad) = 0;
  virtual void OnRewardVideoAdLoad(RewardVideoAd& ad) = 0;
  virtual void OnError(int code, const std::optional<std::string>& message) = 0;
};
class IRewardVideoInteractionListener {
 public:
  virtual ~IRewardVideoInteractionListener() = default;
  virtual void OnAdShow(RewardVideoAd& ad) = 0;
  virtual void OnAdClose(RewardVideoAd& ad) = 0;
  virtual void OnVideoComplete(RewardVideoAd& ad) = 0;
  virtual void OnVideoError(RewardVideoAd& ad) = 0;
  virtual void OnRewardVerify(RewardVideoAd& ad, bool rewardVerify, int rewardAmount, const std::string& rewardName,
                              int code, const std::string& msg) = 0;
  virtual void OnSkippedVideo(RewardVideoAd& ad) = 0;
  virtual void OnAdClick(RewardVideoAd& ad) = 0;
};
class IBannerAdLoadListener {
 public:
  virtual ~IBannerAdLoadListener() = default;
  virtual void OnBannerAdLoad(BannerAd& ad) = 0;
  virtual void OnError(int code, const std::optional<std::string>& message) = 0;
};
class IBannerInteractionListener {
 public:
  virtual ~IBannerInteractionListener() = default;
  virtual void OnAdShow(BannerAd& ad) = 0;
  virtual void OnAdClose(BannerAd& ad) = 0;
  virtual void OnAdClick(BannerAd& ad) = 0;
  virtual void OnDownloadClick(BannerAd& ad) = 0;
};
class ISplashAdLoadListener {
 public:
  virtual ~ISplashAdLoadListener() = default;
  virtual void OnSplashAdLoad(SplashAd& ad) = 0;
  virtual void OnError(int code, const std::optional<std::string>& message) = 0;
};
class ISplashInteractionListener {
 public:
  virtual ~ISplashInteractionListener() = default;
  virtual void OnAdSkip(SplashAd& ad) = 0;
  virtual void OnAdTimeOver(SplashAd& ad) = 0;
};
class IInterstitialAdLoadListener {
 public:
  virtual ~IInterstitialAdLoadListener() = default;
  virtual void OnInterstitialAdLoad(InterstitialAd& ad) = 0;
  virtual void OnError(int code, const std::optional<std::string>& message) = 0;
};
class IInterstitialAdInteractionListener {
 public:
  virtual ~IInterstitialAdInteractionListener() = default;
  virtual void OnAdShow(InterstitialAd& ad) = 0;
  virtual void OnAdClose(InterstitialAd& ad) = 0;
  virtual void OnAdError(InterstitialAd& ad) = 0;
};

struct UserAction {
  int actionType = 0;
  std::int64_t actionTime = 0;  // milliseconds since 1970-01-01 00:00 UTC
  long amount = 0;
  int winStatus = 0;
};
class IUserActionCallback {
 public:
  virtual ~IUserActionCallback() = default;
  virtual void OnSuccess() = 0;
  virtual void OnError(int code, const std::optional<std::string>& message) = 0;
};

// An ad object: made from a request, loaded, shown, disposed. Held by shared_ptr; the network
// keeps only weak references to it.
class Ad : public std::enable_shared_from_this<Ad> {
 public:
  enum class State { Made, Loading, Loaded, Failed, Disposed };

  virtual ~Ad();
  AdKind kind() const { return _kind; }
  const AdRequest& request() const { return _request; }
  State state() const { return _state; }
  // Drops the ad's material: nothing more is delivered for its load, a banner leaves the screen.
  // A full-screen ad already on screen plays on until the player closes it.
  void Dispose();
  // Main thread. Starts the load; the result reaches the load listener.
  void Load();
  // Main thread. Shows a loaded ad (a rewarded ad that is not loaded reports a video error).
  void Show();

 protected:
  Ad(AdKind kind, AdRequest request);

 private:
  friend class AdNetwork;
  AdKind _kind;
  AdRequest _request;
  State _state = State::Made;
  std::uint64_t _serial = 0;  // the network's number for the ad (per kind), in its call record
  engine::Ref<engine::GameObject> _view;
};

class BannerAd : public Ad {
 public:
  explicit BannerAd(AdRequest request) : Ad(AdKind::Banner, std::move(request)) {}
  int baseline = 1;
  int offset = 0;  // pixels from the baseline's edge
  std::shared_ptr<IBannerAdLoadListener> loadListener;
  std::shared_ptr<IBannerInteractionListener> interactionListener;
};
class RewardVideoAd : public Ad {
 public:
  explicit RewardVideoAd(AdRequest request) : Ad(AdKind::RewardVideo, std::move(request)) {}
  std::shared_ptr<IRewardVideoAdLoadListener> loadListener;
  std::shared_ptr<IRewardVideoInteractionListener> interactionListener;
};
class SplashAd : public Ad {
 public:
  explicit SplashAd(AdRequest request) : Ad(AdKind::Splash, std::move(request)) {}
  std::shared_ptr<ISplashAdLoadListener> loadListener;
  std::shared_ptr<ISplashInteractionListener> interactionListener;
};
class InterstitialAd : public Ad {
 public:
  explicit InterstitialAd(AdRequest request) : Ad(AdKind::Interstitial, std::move(request)) {}
  std::shared_ptr<IInterstitialAdLoadListener> loadListener;
  std::shared_ptr<IInterstitialAdInteractionListener> interactionListener;
};

class AdSdk {
 public:
  // How the network answers; tests change it, AdSdk::ResetForTests restores it.
  struct ScriptSettings {
    // Loads of a kind that fail, in order, with their code and message (consumed one a load).
    struct Failure {
      AdKind kind;
      int code;
      std::optional<std::string> message;
    };
    std::vector<Failure> loadFailures;
    // A rewarded video's length (unscaled game seconds) and after how long it may be skipped.
    float videoSeconds = 5.0f;
    float skippableAfterSeconds = 2.0f;
    // A splash ad's time on screen before it times out.
    float splashSeconds = 3.0f;
    // The reward check of a watched video answers false (the network refuses the reward).
    bool refuseReward = false;
    // Initialisation never ends (the flag stays clear).
    bool holdInitialisation = false;
  };

  // Main thread. Starts the initialisation; onInitialised runs on the main thread when it ends
  // (once per call). A repeated call while one is under way or done starts no second one, but
  // its callback still runs when the initialisation has ended.
  static void Init(const AdConfig& config, std::shared_ptr<ICustomController> controller,
                   std::function<void()> onInitialised);
  static bool IsInited();
  static void RequestPermissionIfNecessary();
  static void UploadUserActions(std::vector<UserAction> actions, std::shared_ptr<IUserActionCallback> callback);

  static ScriptSettings& Script();
  // What the network was asked, one line a call in order: "Init <mediaId> <mediaName>",
  // "Load Banner #3 space 1001" (ads are numbered per kind), "Show RewardVideo #2",
  // "Dispose Banner #1",
  // "RequestPermission", "Upload 3". The media key never appears.
  static std::vector<std::string> Calls();
  static void ClearCalls();
  // Forgets the initialisation, the script and the call record.
  static void ResetForTests();

  // The view on screen for an ad (null when none): tests press its controls.
  static engine::GameObject* ViewOf(const Ad& ad);

  // Used by the views (main thread): the reward check of a video watched to the end, answered
  // through OnRewardVerify; a listener call delivered through the dispatcher.
  static void VerifyReward(const std::shared_ptr<RewardVideoAd>& video);
  static void DeliverFromView(std::function<void()> call);
};

}  // namespace services::ads
