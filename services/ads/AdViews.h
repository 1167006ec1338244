#pragma once
// AdViews: how the in-process ad network shows its ads, as UI of the running scene on an overlay
// canvas above the game (sorting order kSortingOrder; its units are screen pixels).
//
//  - Banner: a strip across the screen, kBannerHeightDp high (Screen::dpi() / 160 pixels per
//    dp), at the bottom edge (the top edge for baseline 0), `offset` pixels in. Pressing the
//    strip is a click, its "下载" button a download click, its "×" mark closes it.
//  - Rewarded video: a full-screen panel counting down the video's length (unscaled time). "跳过"
//    appears once the video may be skipped and skips it; "×" closes it at any time; pressing
//    the panel is a click. Watched to the end it reports the completion and asks the network to
//    check the reward; closing then reports the close.
//  - Splash: full-screen, "跳过" skips it, otherwise it times out.
//  - Interstitial: a panel in the middle with a "×" mark.
//
// A view holds its ad while it is on screen, so a closing reaches the ad's listener even when
// the game has let the ad go. Every listener call goes through the network's dispatcher.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "services/ads/AdSdk.h"

namespace services::ads {

class AdView : public engine::Component {
 public:
  static constexpr int kSortingOrder = 1000;

  std::shared_ptr<Ad> ad;
  float length = 0;          // seconds of a video or splash
  float skippableAfter = 0;  // seconds before a video may be skipped
  float elapsed = 0;
  bool finished = false;  // the video was watched to the end, or the splash timed out
  engine::Ref<engine::Label> status;
  engine::Ref<engine::GameObject> skipButton;

  void Update() override;
  // The countdown text and whether the skip button shows, for the time elapsed.
  void Refresh();

  // Player actions (also pressed by the view's buttons).
  void Click();
  void DownloadClick();
  void Skip();
  void Close();
};

class AdViews {
 public:
  // Makes the view of a loaded ad in the active scene.
  static engine::GameObject* Make(const std::shared_ptr<Ad>& ad, const AdSdk::ScriptSettings& script);
  // Pixels of a banner's height on this screen.
  static float BannerHeightPixels();
};

}  // namespace services::ads
