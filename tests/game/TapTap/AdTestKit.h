#pragma once
// A fixture for the ad component on the in-process ad network: an engine with fixed frames, a
// log capture, the network's call record, and helpers that press the controls of the ad views
// as a player does.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "TapTap/TapTapAds.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "services/ads/AdSdk.h"

namespace ad_test {

constexpr float kDt = 1 / 60.f;

class AdTest : public ::testing::Test {
 protected:
  ~AdTest() override { engine::Screen::Reset(); }

  // A TapTapAds with distinct slots (portrait 1001..1004, landscape 2001..2004).
  TapTap::TapTapAds* MakeAds(bool enableBanner = true) {
    auto* go = engine.ActiveScene().CreateGameObject("TapTapAds");
    return go->AddComponent<TapTap::TapTapAds>([enableBanner](TapTap::TapTapAds& a) {
      a.mediaId = 77;
      a.mediaKey = kSecretKey;
      a.PORTRAIT_BANNER_ID = 1001;
      a.PORTRAIT_REWARD_ID = 1002;
      a.PORTRAIT_SPLASH_ID = 1003;
      a.PORTRAIT_INTERSTITIAL_ID = 1004;
      a.LANDSCAPE_BANNER_ID = 2001;
      a.LANDSCAPE_REWARD_ID = 2002;
      a.LANDSCAPE_SPLASH_ID = 2003;
      a.LANDSCAPE_INTERSTITIAL_ID = 2004;
      a.EnableBannerAd = enableBanner;
    });
  }

  // Frames until done() holds (the network answers through a worker thread), at most ~10 s.
  bool PumpUntil(const std::function<bool()>& done, int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      engine.Step(kDt);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  bool CallMade(const std::string& line) const {
    for (const std::string& c : services::ads::AdSdk::Calls())
      if (c == line) return true;
    return false;
  }
  int CallCount(const std::string& prefix) const {
    int n = 0;
    for (const std::string& c : services::ads::AdSdk::Calls())
      if (c.rfind(prefix, 0) == 0) ++n;
    return n;
  }
  // Presses a control of an ad's view (by the control's object name).
  void Press(const services::ads::Ad& ad, const std::string& control) {
    engine::GameObject* view = services::ads::AdSdk::ViewOf(ad);
    ASSERT_NE(view, nullptr) << "the ad is not on screen";
    engine::GameObject* go = FindUnder(view->transform(), control);
    ASSERT_NE(go, nullptr) << "no control " << control;
    go->GetComponent<engine::Button>()->Press();
  }
  static engine::GameObject* FindUnder(engine::Transform* t, const std::string& name) {
    if (t->gameObject()->name() == name) return t->gameObject();
    for (int i = 0; i < t->childCount(); ++i)
      if (engine::GameObject* go = FindUnder(t->GetChild(i), name)) return go;
    return nullptr;
  }
  bool Logged(const std::string& text) const { return log.Contains(text); }
  bool LoggedFragment(const std::string& fragment) const { return log.ContainsFragment(fragment); }

  static constexpr const char* kSecretKey = "k3y0fTheAdAccountK3y0fTheAdAccountK3y0fTheAdAccountK3y0fTheAdAcc";

  engine::LogCapture log;
  engine::Engine engine;
};

}  // namespace ad_test
