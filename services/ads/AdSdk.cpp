/*
 * Plays the part of an ad network inside the process: requests from Ad and AdSdk are written to a
 * call record, and answers come back on the main thread. Load results, the end of initialisation,
 * reward checks and upload results go through Answer, a hop over a worker; calls about what is on
 * screen go straight to the main-thread queue through Deliver. All of them share one AdNetwork
 * module, whose script decides which loads and reward checks fail. An ad's state ties the steps
 * together: Load sets Loading, LoadDone turns that into Loaded or Failed, and Show makes a view
 * only from Loaded.
 */
#include "services/ads/AdSdk.h"

#include <map>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThreadDispatcher.h"
#include "services/ads/AdViews.h"

namespace services::ads {

const char* KindName(AdKind kind) {
  switch (kind) {
    case AdKind::Banner: return "Banner";
    case AdKind::RewardVideo: return "RewardVideo";
    case AdKind::Splash: return "Splash";
    case AdKind::Interstitial: return "Interstitial";
  }
  // Reached only by a value outside the four enumerators; the switch has no default.
  return "Ad";
}

// AdNetwork: the in-process ad network's state for one engine, an engine module: it goes with
// the engine, so nothing of one run (or test) reaches the next.
class AdNetwork : public engine::Module {
 public:
  static AdNetwork& Get() { return engine::Engine::Instance().GetModule<AdNetwork>(); }
  // For code that may run without an engine, such as an ad being made or disposed outside a run;
  // Get needs a live one.
  static AdNetwork* Find() {
    engine::Engine* e = engine::Engine::TryInstance();
    return e ? &e->GetModule<AdNetwork>() : nullptr;
  }

  // The network's answer to a request: `onMain` runs on the main thread after a hop through a
  // worker thread. It holds no strong reference to an ad (the worker must never free one).
  static void Answer(std::function<void()> onMain) {
    engine::MainThreadDispatcher& dispatcher = engine::MainThreadDispatcher::Get();
    // The poster is taken here, before the hop, so the worker uses only its own copy. The lambda
    // is mutable because it moves onMain out when it runs.
    dispatcher.Enqueue([poster = dispatcher.GetPoster(), onMain = std::move(onMain)]() mutable {
      poster.Post(std::move(onMain));
    });
  }
  // The same for work about an object that must live until the answer: the network holds it on
  // the main thread meanwhile and the worker carries only its number.
  template <class T>
  static void AnswerHolding(std::shared_ptr<T> held, std::function<void(T&)> onMain) {
    // The object is parked in `held` under a fresh number. If the engine has gone or ResetForTests
    // has emptied the map by the time the answer arrives, the lookup fails and the answer is
    // dropped.
    AdNetwork& p = Get();
    const std::uint64_t id = p.nextSerial++;
    p.held.emplace(id, std::move(held));
    Answer([id, onMain = std::move(onMain)] {
      AdNetwork* q = Find();
      if (!q) return;
      auto it = q->held.find(id);
      if (it == q->held.end()) return;
      // Moved out before the erase, so the object lives through onMain even if that call changes
      // `held`. The cast back from void is valid because the entry was stored from a shared_ptr to
      // the same T.
      std::shared_ptr<void> keep = std::move(it->second);
      q->held.erase(it);
      onMain(*static_cast<T*>(keep.get()));
    });
  }
  // A listener call from a view (main thread), delivered through the dispatcher.
  static void Deliver(std::function<void()> call) {
    engine::MainThreadDispatcher::Get().GetPoster().Post(std::move(call));
  }

  static engine::GameObject* View(const Ad& ad) { return ad._view ? ad._view.Get() : nullptr; }
  static void Record(std::string line) { Get().calls.push_back(std::move(line)); }
  static std::string Name(const Ad& ad) { return std::string(KindName(ad.kind())) + " #" + std::to_string(ad._serial); }

  static void LoadDone(const std::shared_ptr<Ad>& ad, const std::optional<AdSdk::ScriptSettings::Failure>& failure);
  static void Show(Ad& ad);

  AdSdk::ScriptSettings script;
  std::vector<std::string> calls;
  bool initStarted = false;
  bool inited = false;
  std::vector<std::function<void()>> onInitialised;
  std::uint64_t nextSerial = 1;
  // Indexed by the AdKind value, so its size must match the number of kinds.
  std::uint64_t adsMade[4] = {};  // per kind: the numbers of the ads in the call record
  std::map<std::uint64_t, std::shared_ptr<void>> held;
};

Ad::Ad(AdKind kind, AdRequest request) : _kind(kind), _request(std::move(request)) {
  // Incremented before use, so the first banner is #1 and the first splash is also #1. Without an
  // engine the number stays 0.
  if (AdNetwork* p = AdNetwork::Find()) _serial = ++p->adsMade[static_cast<int>(kind)];
}

Ad::~Ad() = default;

void Ad::Dispose() {
  if (_state == State::Disposed) return;
  // Set before the engine check, so a load answer still on its way finds the ad no longer Loading
  // and is dropped. A repeated Dispose does nothing and records nothing.
  _state = State::Disposed;
  if (!AdNetwork::Find()) return;
  AdNetwork::Record("Dispose " + AdNetwork::Name(*this));
  // A banner leaves the screen; a full-screen ad being watched plays on.
  if (_kind == AdKind::Banner && _view) engine::Destroy(_view);
}

void Ad::Load() {
  AdNetwork& p = AdNetwork::Get();
  AdNetwork::Record("Load " + AdNetwork::Name(*this) + " space " + std::to_string(_request.spaceId));
  _state = State::Loading;
  std::optional<AdSdk::ScriptSettings::Failure> failure;
  auto& failures = p.script.loadFailures;
  // The failure is taken when the load starts, not when it is answered. With Splash 5, Banner 7
  // and Banner 8 scripted, the first banner load takes 7, the next takes 8, and the splash entry
  // waits for a splash load.
  for (auto it = failures.begin(); it != failures.end(); ++it) {
    if (it->kind != _kind) continue;
    failure = *it;
    failures.erase(it);
    break;
  }
  // Only a weak reference crosses the worker, so a pending load does not keep the ad alive; it is
  // locked again on the main thread.
  std::weak_ptr<Ad> weak = weak_from_this();
  AdNetwork::Answer([weak, failure] {
    std::shared_ptr<Ad> ad = weak.lock();
    // A disposed or freed ad hears nothing of its load.
    if (ad && ad->_state == State::Loading) AdNetwork::LoadDone(ad, failure);
  });
}

void AdNetwork::LoadDone(const std::shared_ptr<Ad>& ad, const std::optional<AdSdk::ScriptSettings::Failure>& failure) {
  // The state changes before the listener hears of it, so a listener may call Show from its load
  // callback. Each listener is copied to a local first and so survives being replaced during its
  // own call.
  ad->_state = failure ? Ad::State::Failed : Ad::State::Loaded;
  const int code = failure ? failure->code : 0;
  const std::optional<std::string> message = failure ? failure->message : std::nullopt;
  switch (ad->kind()) {
    case AdKind::Banner: {
      auto& banner = static_cast<BannerAd&>(*ad);
      if (auto l = banner.loadListener) failure ? l->OnError(code, message) : l->OnBannerAdLoad(banner);
      break;
    }
    case AdKind::RewardVideo: {
      auto& video = static_cast<RewardVideoAd&>(*ad);
      if (auto l = video.loadListener) {
        if (failure) {
          l->OnError(code, message);
        } else {
          // A video that loads reports loaded and then cached, one directly after the other; a
          // failed one reports only the error.
          l->OnRewardVideoAdLoad(video);
          l->OnRewardVideoAdCached(video);
        }
      }
      break;
    }
    case AdKind::Splash: {
      auto& splash = static_cast<SplashAd&>(*ad);
      if (auto l = splash.loadListener) failure ? l->OnError(code, message) : l->OnSplashAdLoad(splash);
      break;
    }
    case AdKind::Interstitial: {
      auto& interstitial = static_cast<InterstitialAd&>(*ad);
      if (auto l = interstitial.loadListener) failure ? l->OnError(code, message) : l->OnInterstitialAdLoad(interstitial);
      break;
    }
  }
}

void Ad::Show() { AdNetwork::Show(*this); }

void AdSdk::VerifyReward(const std::shared_ptr<RewardVideoAd>& video) {
  AdNetwork::AnswerHolding<RewardVideoAd>(video, [](RewardVideoAd& ad) {
    // Read when the answer arrives, so changing the script after the request still counts. A
    // refusal keeps the request's reward name and amount and adds code 1 with a message.
    const bool refused = AdNetwork::Get().script.refuseReward;
    if (auto l = ad.interactionListener)
      l->OnRewardVerify(ad, !refused, ad.request().rewardCount, ad.request().rewardName, refused ? 1 : 0,
                        refused ? "reward refused" : "");
  });
}

void AdSdk::DeliverFromView(std::function<void()> call) { AdNetwork::Deliver(std::move(call)); }

void AdNetwork::Show(Ad& ad) {
  Record("Show " + Name(ad));
  const bool ready = ad._state == Ad::State::Loaded;
  // Throws std::bad_weak_ptr for an ad that no shared_ptr owns. The deliveries below hold this
  // reference, so the ad lives until they run, and they look up the listener only then.
  std::shared_ptr<Ad> self = ad.shared_from_this();
  if (!ready) {
    // A rewarded video or interstitial that cannot play says so, so that the game can load anew.
    if (ad.kind() == AdKind::RewardVideo)
      Deliver([video = std::static_pointer_cast<RewardVideoAd>(self)] {
        if (auto l = video->interactionListener) l->OnVideoError(*video);
      });
    if (ad.kind() == AdKind::Interstitial)
      Deliver([inter = std::static_pointer_cast<InterstitialAd>(self)] {
        if (auto l = inter->interactionListener) l->OnAdError(*inter);
      });
    // A banner or splash that is not loaded ends here with no callback, only its line in the
    // record.
    return;
  }
  // Showing leaves the state at Loaded, so an ad can be shown again; the earlier view goes first,
  // leaving one view per ad.
  if (ad._view) engine::Destroy(ad._view);
  engine::Engine* e = engine::Engine::TryInstance();
  // No view is made in a scene that is going away, and no OnAdShow is sent either.
  if (!e || e->IsUnloadingScene() || e->IsQuitting()) return;
  engine::GameObject* view = AdViews::Make(self, Get().script);
  ad._view = engine::Ref<engine::GameObject>(view);
  switch (ad.kind()) {
    case AdKind::Banner:
      Deliver([banner = std::static_pointer_cast<BannerAd>(self)] {
        if (auto l = banner->interactionListener) l->OnAdShow(*banner);
      });
      break;
    case AdKind::RewardVideo:
      Deliver([video = std::static_pointer_cast<RewardVideoAd>(self)] {
        if (auto l = video->interactionListener) l->OnAdShow(*video);
      });
      break;
    case AdKind::Interstitial:
      Deliver([inter = std::static_pointer_cast<InterstitialAd>(self)] {
        if (auto l = inter->interactionListener) l->OnAdShow(*inter);
      });
      break;
    // Splash listeners have no show callback, only skip and time over.
    case AdKind::Splash: break;
  }
}

void AdSdk::Init(const AdConfig& config, std::shared_ptr<ICustomController> controller,
                 std::function<void()> onInitialised) {
  AdNetwork& p = AdNetwork::Get();
  // The privacy answers are read here, on the main thread (the controller is the game's object).
  std::string privacy = "Privacy";
  if (controller) {
    auto flag = [](bool b) { return b ? "true" : "false"; };
    privacy += std::string(" location=") + flag(controller->CanUseLocation()) +
               " locationValue=" + (controller->GetTapAdLocation() ? "set" : "none") +
               " phoneState=" + flag(controller->CanUsePhoneState()) + " imei='" + controller->GetDevImei() + "'" +
               " wifiState=" + flag(controller->CanUseWifiState()) +
               " writeExternal=" + flag(controller->CanUseWriteExternal()) +
               " oaid=" + (controller->GetDevOaid() ? "set" : "none") + " alist=" + flag(controller->Alist()) +
               " androidId=" + flag(controller->CanUseAndroidId()) +
               " customer=" + (controller->ProvideCustomer() ? "set" : "none");
  }
  AdNetwork::Record("Init " + std::to_string(config.mediaId) + " " + config.mediaName + " " + config.mediaVersion + " " +
                   config.channel + (config.enableDebugLog ? " debug" : ""));
  AdNetwork::Record(privacy);
  // Queued before the early return below, so a call made while initialisation is under way still
  // gets its callback.
  if (onInitialised) {
    if (p.inited) AdNetwork::Deliver(std::move(onInitialised));
    else p.onInitialised.push_back(std::move(onInitialised));
  }
  // Holding leaves initStarted false, so a later Init with the hold lifted can still start the
  // work.
  if (p.initStarted || p.script.holdInitialisation) return;
  p.initStarted = true;
  AdNetwork::Answer([] {
    AdNetwork& q = AdNetwork::Get();
    q.inited = true;
    // Moved to a local because a callback may call Init again. As inited is already true, that
    // call's callback goes through Deliver and not into the list being walked.
    std::vector<std::function<void()>> callbacks = std::move(q.onInitialised);
    q.onInitialised.clear();
    for (auto& callback : callbacks) callback();
  });
}

bool AdSdk::IsInited() {
  AdNetwork* p = AdNetwork::Find();
  return p && p->inited;
}

void AdSdk::RequestPermissionIfNecessary() { AdNetwork::Record("RequestPermission"); }

// One action of type 2, amount 10 and win status 1 is recorded as "Upload 1 [2 10 1]"; actionTime
// is left out. With a callback the answer is OnSuccess, without one only the record is made.
void AdSdk::UploadUserActions(std::vector<UserAction> actions, std::shared_ptr<IUserActionCallback> callback) {
  std::string line = "Upload " + std::to_string(actions.size());
  for (const UserAction& a : actions)
    line += " [" + std::to_string(a.actionType) + " " + std::to_string(a.amount) + " " + std::to_string(a.winStatus) + "]";
  AdNetwork::Record(std::move(line));
  if (!callback) return;
  AdNetwork::AnswerHolding<IUserActionCallback>(std::move(callback), [](IUserActionCallback& cb) { cb.OnSuccess(); });
}

// A reference to the live settings, so changes apply to later answers; Calls returns a copy
// instead.
AdSdk::ScriptSettings& AdSdk::Script() { return AdNetwork::Get().script; }
std::vector<std::string> AdSdk::Calls() { return AdNetwork::Get().calls; }
void AdSdk::ClearCalls() { AdNetwork::Get().calls.clear(); }

void AdSdk::ResetForTests() {
  AdNetwork& p = AdNetwork::Get();
  p.script = {};
  p.calls.clear();
  p.initStarted = false;
  p.inited = false;
  p.onInitialised.clear();
  // Drops reward checks and upload callbacks still waiting. nextSerial is not reset, so a late
  // answer from before the reset cannot match an object held after it.
  p.held.clear();
  for (auto& n : p.adsMade) n = 0;
}

engine::GameObject* AdSdk::ViewOf(const Ad& ad) { return AdNetwork::View(ad); }

}  // namespace services::ads
