#include "TapTap/TapTapAds.h"

#include <charconv>
#include <chrono>
#include <limits>
#include <vector>

#include "Common/Utils/ScreenLogger.h"
#include "TapTap/LocalTimeText.h"
#include "engine/core/Log.h"
#include "engine/core/Wait.h"
#include "services/Settings.h"

namespace TapTap {
namespace {

using services::ads::AdKind;
using services::ads::KindName;

const char* TrueFalse(bool b) { return b ? "True" : "False"; }

// "<kind><what> 完毕! ad != null: True Thread On MainThread: <on main>"
std::string LoadedLine(const std::string& head, const services::ads::Ad& ad, const char* what) {
  return head + KindName(ad.kind()) + what + "! ad != null: True Thread On MainThread: " +
         TrueFalse(TapTapAds::OnMainThread());
}

// The SDK may give no message; "NULL" then stands in its place, so the line keeps the same shape.
std::string ErrorLine(const char* kind, int code, const std::optional<std::string>& message) {
  return std::string("加载") + kind + "错误! 错误 code: " + std::to_string(code) + " message: " + message.value_or("NULL");
}

std::string AdLine(const services::ads::Ad& ad, const char* what) {
  return std::string("[Vantor::AD] ") + KindName(ad.kind()) + what;
}

// Falls back to the engine log when no ScreenLogger exists, so the text is not lost in scenes
// without one.
void Toast(const std::string& text) {
  if (ScreenLogger* logger = ScreenLogger::Instance()) logger->LogText(text);
  else engine::Log::Info(text);
}

// An empty setting gives 0 without a warning, as it counts as not configured. Any other text must
// be a decimal int from its first to its last character.
int ParseId(const std::string& text, const char* key) {
  if (text.empty()) return 0;
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Both tests are needed: ec catches text without leading digits and values too large for int,
  // while the end pointer catches trailing characters. For "12a", from_chars succeeds with 12 but
  // stops at the "a", so the result is 0 and not 12. The warning names the key and leaves out the
  // text.
  if (ec != std::errc() || end != text.data() + text.size()) {
    engine::Log::Warning(std::string("Setting ") + key + " is not a whole number; 0 is used");
    return 0;
  }
  return value;
}

}  // namespace

// Must run before Awake to have an effect on the first initialisation and the first loads, because
// Init and the load routines read these fields when they run.
void TapTapAds::ApplySettings(const services::Settings& s) {
  mediaKey = s.adMediaKey;
  mediaId = ParseId(s.adMediaId, "adMediaId");
  PORTRAIT_BANNER_ID = ParseId(s.adPortraitBannerId, "adPortraitBannerId");
  LANDSCAPE_BANNER_ID = ParseId(s.adLandscapeBannerId, "adLandscapeBannerId");
  PORTRAIT_REWARD_ID = ParseId(s.adPortraitRewardId, "adPortraitRewardId");
  LANDSCAPE_REWARD_ID = ParseId(s.adLandscapeRewardId, "adLandscapeRewardId");
  PORTRAIT_SPLASH_ID = ParseId(s.adPortraitSplashId, "adPortraitSplashId");
  LANDSCAPE_SPLASH_ID = ParseId(s.adLandscapeSplashId, "adLandscapeSplashId");
  PORTRAIT_INTERSTITIAL_ID = ParseId(s.adPortraitInterstitialId, "adPortraitInterstitialId");
  LANDSCAPE_INTERSTITIAL_ID = ParseId(s.adLandscapeInterstitialId, "adLandscapeInterstitialId");
}

void TapTapAds::Awake() {
  // Stored before Init, since SDK callbacks compare their thread with it through OnMainThread. The
  // id is static, so it is shared by all instances.
  mainThreadId = std::this_thread::get_id();
  Init();
  // Must be set before LoadBannerAd: the banner routine reads the flag to skip its wait and then
  // clears it.
  _isFirst = true;
  if (EnableBannerAd) LoadBannerAd(false);
  LoadRewardVideoAd(false);
}

void TapTapAds::Init() {
  services::ads::AdConfig config;
  config.mediaId = mediaId;
  config.mediaName = mediaName;
  config.mediaKey = mediaKey;
  config.enableDebugLog = true;
  config.mediaVersion = "1";
  config.channel = "taptap2";
  // The completion callback holds a Ref and not a bare this, so if the component is gone by the
  // time the SDK is ready, it returns without touching it. Otherwise it carries on with the
  // permission request, which needs an initialised SDK.
  services::ads::AdSdk::Init(config, std::make_shared<FormalCustomControllerWrapper>(this),
                             [self = engine::Ref<TapTapAds>(this)] {
                               if (!self) return;
                               self->ShowText("初始化完毕");
                               self->RequestPermission();
                             });
}

void TapTapAds::ShowText(const std::string& content) {
  // The time in the short general form: "2026/12/26 20:15".
  engine::Log::Info("[Vantor:TapAd] " + content + " | Time: " + LocalTimeText("%Y/%m/%d %H:%M"));
}

void TapTapAds::RequestPermission() {
  if (!services::ads::AdSdk::IsInited()) {
    ShowText(kNeedsInit);
    return;
  }
  services::ads::AdSdk::RequestPermissionIfNecessary();
  ShowText("请求权限");
}

// Builds the part of a request that all ad kinds share. The horizontal flag picks the landscape
// slot, otherwise the portrait one. Banners pass withExtra as false and leave extra unset; the
// other kinds send an empty JSON object.
services::ads::AdRequest TapTapAds::Request(int portrait, int landscape, bool horizontal, bool withExtra) const {
  services::ads::AdRequest request;
  request.spaceId = horizontal ? landscape : portrait;
  if (withExtra) request.extra = "{}";
  request.userId = kUserId;
  return request;
}

int TapTapAds::BannerReloadWaitMilliseconds() const {
  // Widened, so that large settings wait long instead of wrapping to a negative wait.
  const long long ms = static_cast<long long>(timeInSecondsForNextAdShow) * _bannerAdCloseCount * 1000 / 2;
  // A zero or negative setting means no wait. At the other end, 5,000,000 s with a count of 1
  // gives 2,500,000,000 ms, which is above the int limit and is cut to 2,147,483,647.
  if (ms <= 0) return 0;
  return ms > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(ms);
}

// The result tells the state before the call: true means that initialisation was only started
// here, so the caller must still wait for IsInited before it builds a request.
bool TapTapAds::NeedsInit() {
  if (services::ads::AdSdk::IsInited()) return false;
  ShowText("TapAd 没有初始化!将自动初始化");
  Init();
  return true;
}

void TapTapAds::LoadBannerAd(bool isHorizontal) { StartRoutine(BannerLoadRoutine(isHorizontal)); }
void TapTapAds::LoadRewardVideoAd(bool horizontal) { StartRoutine(RewardLoadRoutine(horizontal)); }
void TapTapAds::LoadSplashAd(bool isHorizontal) {
  StartRoutine(FullScreenLoadRoutine<services::ads::SplashAd, SplashAdLoadListener>(
      &TapTapAds::_tapSplashAd, PORTRAIT_SPLASH_ID, LANDSCAPE_SPLASH_ID, isHorizontal));
}
void TapTapAds::LoadInterstitialAd(bool isHorizontal) {
  StartRoutine(FullScreenLoadRoutine<services::ads::InterstitialAd, InterstitialAdLoadListener>(
      &TapTapAds::_tapInterstitialAd, PORTRAIT_INTERSTITIAL_ID, LANDSCAPE_INTERSTITIAL_ID, isHorizontal));
}

engine::Routine TapTapAds::BannerLoadRoutine(bool isHorizontal) {
  if (NeedsInit()) {
    while (!services::ads::AdSdk::IsInited()) co_await engine::Wait::NextFrame();
  }
  // The old banner goes before the wait below, so no banner is held while the delay runs and
  // PlayBannerAd reports it as not loaded.
  if (_tapBannerAd) {
    _tapBannerAd->Dispose();
    _tapBannerAd = nullptr;
  }
  if (_isFirst) {
    _isFirst = false;
  } else {
    // The wait is computed when the routine gets here, so a change to the setting or the close
    // count made before this point counts for this reload.
    const int wait = BannerReloadWaitMilliseconds();
    co_await engine::Wait::Milliseconds(wait);
  }
  auto banner = std::make_shared<services::ads::BannerAd>(Request(PORTRAIT_BANNER_ID, LANDSCAPE_BANNER_ID, isHorizontal, false));
  // The field must be set before Load, because the load listener calls PlayBannerAd, which shows
  // whatever _tapBannerAd holds. The listener too is attached first, so that an early answer finds
  // it.
  _tapBannerAd = banner;
  banner->loadListener = std::make_shared<BannerAdLoadListener>(this);
  banner->Load();
}

engine::Routine TapTapAds::RewardLoadRoutine(bool horizontal) {
  if (NeedsInit()) {
    auto inited = engine::Wait::Until([] { return services::ads::AdSdk::IsInited(); });
    co_await inited;
    ShowText("TapAd 初始化完毕");
  }
  // The old video is disposed and dropped before its successor is requested, so the field holds
  // one rewarded ad at a time. Unlike the banner, this reload has no delay.
  if (_tapRewardAd) {
    _tapRewardAd->Dispose();
    _tapRewardAd = nullptr;
  }
  services::ads::AdRequest request = Request(PORTRAIT_REWARD_ID, LANDSCAPE_REWARD_ID, horizontal, true);
  // Only rewarded requests carry a reward name and count, so they are added here and not in
  // Request.
  request.rewardName = kRewardName;
  request.rewardCount = kRewardCount;
  auto video = std::make_shared<services::ads::RewardVideoAd>(std::move(request));
  _tapRewardAd = video;
  video->loadListener = std::make_shared<RewardVideoAdLoadListener>(this);
  video->Load();
}

// One body serves splash and interstitial ads: A is the ad type, L its load listener, and field is
// a pointer to the member that holds the ad. The parameters are taken by value because the routine
// can suspend and outlive the caller's arguments.
template <class A, class L>
engine::Routine TapTapAds::FullScreenLoadRoutine(std::shared_ptr<A> TapTapAds::*field, int portrait, int landscape,
                                                 bool horizontal) {
  if (NeedsInit()) {
    while (!services::ads::AdSdk::IsInited()) co_await engine::Wait::NextFrame();
    ShowText("TapAd 初始化完毕");
  }
  // A reference to the member itself, so the assignments below change the component's field and
  // not a local copy.
  std::shared_ptr<A>& current = this->*field;
  if (current) {
    current->Dispose();
    current = nullptr;
  }
  auto ad = std::make_shared<A>(Request(portrait, landscape, horizontal, true));
  current = ad;
  ad->loadListener = std::make_shared<L>(this);
  ad->Load();
}

template <class A, class L>
void TapTapAds::PlayFullScreen(const std::shared_ptr<A>& ad) {
  if (!services::ads::AdSdk::IsInited()) {
    ShowText(kNeedsInit);
    return;
  }
  if (!ad) {
    engine::Log::Error(kNotLoaded);
    return;
  }
  // A fresh interaction listener is attached on each show, before Show, so that the callbacks of
  // this show have a receiver.
  ad->interactionListener = std::make_shared<L>(this);
  ad->Show();
}

void TapTapAds::PlayRewardVideoAd(std::function<void()> onRewardVerify) {
  if (!services::ads::AdSdk::IsInited()) Toast(kNeedsInit);
  if (!_tapRewardAd) {
    Toast(kNotLoaded);
    return;
  }
  // The listener carries this call's reward action, so a later call on the same ad replaces both
  // the listener and the action. It is attached before Show so that no callback of the show is
  // missed.
  _tapRewardAd->interactionListener = std::make_shared<RewardVideoInteractionListener>(this, std::move(onRewardVerify));
  _tapRewardAd->Show();
}

void TapTapAds::PlayBannerAd(int baseLine, int offset) {
  if (!services::ads::AdSdk::IsInited()) {
    ShowText(kNeedsInit);
    return;
  }
  if (!_tapBannerAd) {
    engine::Log::Error(kNotLoaded);
    return;
  }
  // The cast turns negative values into large ones (-1 becomes 4294967295 with a 32-bit int), so
  // one comparison covers everything except 0 and 1. The check only logs.
  if (static_cast<unsigned>(baseLine) > 1u) engine::Log::Error("Banner Baseline 只能设置成 0 或者 1");
  _tapBannerAd->baseline = baseLine;
  _tapBannerAd->offset = offset;
  _tapBannerAd->interactionListener = std::make_shared<BannerInteractionListener>(this);
  _tapBannerAd->Show();
}

void TapTapAds::PlaySplashAd() { PlayFullScreen<services::ads::SplashAd, SplashInteractionListener>(_tapSplashAd); }

void TapTapAds::PlayInterstitialAd() {
  PlayFullScreen<services::ads::InterstitialAd, InterstitialAdInteractionListener>(_tapInterstitialAd);
}

void TapTapAds::OnClickUserActionButton() {
  std::vector<services::ads::UserAction> actions;
  // Produces three samples with types 0, 1 and 2, amounts 0, 1000 and 2000, and win status 0, 1
  // and 0. Times are in milliseconds since the system clock's epoch.
  for (int i = 0; i < 3; ++i) {
    services::ads::UserAction action;
    action.actionType = i;
    action.actionTime = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch()).count();
    action.amount = i * 1000L;
    action.winStatus = i & 1;
    actions.push_back(action);
  }
  services::ads::AdSdk::UploadUserActions(std::move(actions), std::make_shared<CustomUserAction>(this));
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Listeners

void TapTapAds::RewardVideoAdLoadListener::OnRewardVideoAdCached(services::ads::RewardVideoAd& ad) {
  engine::Log::Info(LoadedLine("", ad, "素材 Cached 完毕"));
}
void TapTapAds::RewardVideoAdLoadListener::OnRewardVideoAdLoad(services::ads::RewardVideoAd& ad) {
  engine::Log::Info(LoadedLine("", ad, "素材 Load 完毕"));
}
void TapTapAds::RewardVideoAdLoadListener::OnError(int code, const std::optional<std::string>& message) {
  engine::Log::Error(ErrorLine("激励视频", code, message));
}

void TapTapAds::RewardVideoInteractionListener::OnAdShow(services::ads::RewardVideoAd& ad) {
  engine::Log::Info(AdLine(ad, " OnAdShow"));
}
void TapTapAds::RewardVideoInteractionListener::OnAdClose(services::ads::RewardVideoAd& ad) {
  engine::Log::Info(AdLine(ad, " OnAdClose"));
  // Keep every use of ad above this line: the reload disposes the ad held in _tapRewardAd and
  // releases the component's hold on it.
  if (example) example->LoadRewardVideoAd(false);
}
void TapTapAds::RewardVideoInteractionListener::OnVideoComplete(services::ads::RewardVideoAd& ad) {
  engine::Log::Info(AdLine(ad, " OnVideoComplete"));
}
void TapTapAds::RewardVideoInteractionListener::OnVideoError(services::ads::RewardVideoAd& ad) {
  engine::Log::Info(AdLine(ad, " OnVideoError"));
  if (example) example->LoadRewardVideoAd(false);
}
// An unverified reward skips the action but still leads to a reload. The action stays stored after
// it has run, so it runs again if the SDK reports another verified reward to this listener.
void TapTapAds::RewardVideoInteractionListener::OnRewardVerify(services::ads::RewardVideoAd& ad, bool rewardVerify,
                                                               int rewardAmount, const std::string& rewardName,
                                                               int code, const std::string& msg) {
  engine::Log::Info(AdLine(ad, " OnRewardVerify rewardVerify: ") + TrueFalse(rewardVerify) +
                    " rewardAmount: " + std::to_string(rewardAmount) + " rewardName: " + rewardName +
                    " code: " + std::to_string(code) + " msg: " + msg);
  // The action guards its own owner; the reload needs this component.
  if (rewardVerify && onRewardVerifyAction) onRewardVerifyAction();
  if (example) example->LoadRewardVideoAd(false);
}
void TapTapAds::RewardVideoInteractionListener::OnSkippedVideo(services::ads::RewardVideoAd& ad) {
  engine::Log::Info(AdLine(ad, " OnSkippedVideo"));
  if (example) example->LoadRewardVideoAd(false);
}
void TapTapAds::RewardVideoInteractionListener::OnAdClick(services::ads::RewardVideoAd& ad) {
  engine::Log::Info(AdLine(ad, " OnVideoClicked"));
}

void TapTapAds::BannerAdLoadListener::OnBannerAdLoad(services::ads::BannerAd& ad) {
  engine::Log::Info(LoadedLine("", ad, "广告 Loaded 完毕"));
  // Closes the banner cycle: a finished load shows the banner, and the listener attached by that
  // show starts the next load.
  if (example) example->PlayBannerAd(1, 0);
}
// Only logs and starts no new load, so after an error the banner cycle rests until LoadBannerAd is
// called again.
void TapTapAds::BannerAdLoadListener::OnError(int code, const std::optional<std::string>& message) {
  engine::Log::Error(ErrorLine("Banner", code, message));
}

void TapTapAds::BannerInteractionListener::OnAdShow(services::ads::BannerAd& ad) {
  engine::Log::Info(AdLine(ad, "视频 OnAdShow"));
}
void TapTapAds::BannerInteractionListener::OnAdClose(services::ads::BannerAd& ad) {
  engine::Log::Info(AdLine(ad, "视频 OnAdClose"));
  if (!example) return;
  // Raised before the load is started, because the routine derives its wait from the count. The
  // first closing makes it 2, so with the 30 s setting the wait is 30 * 2 * 1000 / 2 = 30000 ms.
  ++example->_bannerAdCloseCount;
  example->LoadBannerAd(false);
}
void TapTapAds::BannerInteractionListener::OnAdClick(services::ads::BannerAd& ad) {
  engine::Log::Info(AdLine(ad, "视频 OnAdClick"));
  // A click replaces the banner but leaves the count alone, so the wait stays at its present
  // length; with a count of 1 and the 30 s setting it is 15 s.
  if (example) example->LoadBannerAd(false);
}
void TapTapAds::BannerInteractionListener::OnDownloadClick(services::ads::BannerAd& ad) {
  engine::Log::Info(AdLine(ad, "视频 OnDownloadClick"));
}

void TapTapAds::SplashAdLoadListener::OnSplashAdLoad(services::ads::SplashAd& ad) {
  engine::Log::Info(LoadedLine("[Vantor::AD] ", ad, "广告 OnSplashAdLoad"));
}
void TapTapAds::SplashAdLoadListener::OnError(int code, const std::optional<std::string>& message) {
  engine::Log::Error(ErrorLine("Splash", code, message));
}
// The end of a splash ad starts no reload; the next one needs a new LoadSplashAd call.
void TapTapAds::SplashInteractionListener::OnAdSkip(services::ads::SplashAd& ad) {
  engine::Log::Info(AdLine(ad, "视频 OnAdSkip"));
}
void TapTapAds::SplashInteractionListener::OnAdTimeOver(services::ads::SplashAd& ad) {
  engine::Log::Info(AdLine(ad, "视频 OnAdTimeOver"));
}

void TapTapAds::InterstitialAdLoadListener::OnInterstitialAdLoad(services::ads::InterstitialAd& ad) {
  engine::Log::Info(LoadedLine("[Vantor::AD] ", ad, "广告 OnInterstitialAdLoad"));
}
void TapTapAds::InterstitialAdLoadListener::OnError(int code, const std::optional<std::string>& message) {
  engine::Log::Error(ErrorLine("Interstitial", code, message));
}
void TapTapAds::InterstitialAdInteractionListener::OnAdShow(services::ads::InterstitialAd& ad) {
  engine::Log::Info(AdLine(ad, "视频 OnAdShow"));
}
// As with splash ads, closing only logs, and the next interstitial needs its own
// LoadInterstitialAd call.
void TapTapAds::InterstitialAdInteractionListener::OnAdClose(services::ads::InterstitialAd& ad) {
  engine::Log::Info(AdLine(ad, "视频 OnAdClose"));
}
void TapTapAds::InterstitialAdInteractionListener::OnAdError(services::ads::InterstitialAd& ad) {
  engine::Log::Info(AdLine(ad, "视频 OnAdError"));
}

void TapTapAds::CustomUserAction::OnSuccess() { engine::Log::Info("上报成功"); }
void TapTapAds::CustomUserAction::OnError(int code, const std::optional<std::string>& message) {
  engine::Log::Info("上报失败 code: " + std::to_string(code) + " message: " + message.value_or("NULL"));
}

}  // namespace TapTap
