/*
 * Builds the on-screen form of an ad and runs it until it closes. Make creates a canvas object in
 * the active scene, attaches an AdView that holds the ad, and lets the builder for the ad's kind
 * add the elements. Their buttons call back into the AdView, while Update counts a video or splash
 * down. Events reach the game's listeners through AdSdk's dispatcher, not by direct calls. The
 * view destroys its own object when the ad ends or is closed.
 */
#include "services/ads/AdViews.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Color.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace services::ads {
namespace {

using engine::Color;
using engine::Vector2;

constexpr int kUILayer = 5;  // drawn by the UI camera with the game's UI
constexpr Color kBannerColor{0.98f, 0.96f, 0.9f, 1.0f};
constexpr Color kBannerTextColor{0.2f, 0.2f, 0.25f, 1.0f};
constexpr Color kMarkColor{0.55f, 0.55f, 0.6f, 1.0f};
constexpr Color kActionColor{0.2f, 0.55f, 0.95f, 1.0f};
constexpr Color kScreenColor{0.05f, 0.05f, 0.08f, 0.96f};
constexpr Color kPanelColor{0.95f, 0.95f, 0.97f, 1.0f};
constexpr float kVideoFontSize = 0.03f;  // of the screen's height
constexpr float kMarkSize = 0.06f;       // of the screen's width

// Makes a child that has a RectTransform from the start, which is what makes the cast below valid.
engine::RectTransform* Element(engine::GameObject& parent, const char* name) {
  engine::GameObject* go = parent.scene()->CreateGameObject<engine::RectTransform>(name, parent.transform());
  go->SetLayer(kUILayer);
  return static_cast<engine::RectTransform*>(go->transform());
}

// Uses one point as both anchors and the pivot, so size is in plain pixels and offset is measured
// between the same points of parent and child. Anchor {1, 0.5} with offset {-10, 0} puts the right
// edge 10 pixels inside the parent's right edge, centred vertically.
engine::RectTransform* Pinned(engine::GameObject& parent, const char* name, Vector2 anchor, Vector2 size, Vector2 offset) {
  engine::RectTransform* rt = Element(parent, name);
  rt->SetAnchors(anchor, anchor);
  rt->SetPivot(anchor);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(offset);
  return rt;
}

// Puts the label on a child of its own, stretched over the parent. Rich text is off, so markup in
// the text would show as typed.
engine::Label* Text(engine::GameObject& parent, const char* name, std::string text, int fontSize, Color color) {
  engine::RectTransform* rt = Element(parent, name);
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta({0, 0});
  rt->SetAnchoredPosition({0, 0});
  auto* label = rt->gameObject()->AddComponent<engine::Label>();
  label->SetText(std::move(text));
  label->fontSize = fontSize;
  label->SetColor(color);
  label->richText = false;
  return label;
}

// Scales with the screen: 0.03 of a height of 1920 is 57.6, which rounds to 58.
int FontPixels(float fraction) {
  return static_cast<int>(std::lround(fraction * static_cast<float>(engine::Screen::height())));
}

// A button with a caption that calls action on the view while the view lives.
engine::Button* ButtonOn(engine::RectTransform* rt, AdView* view, void (AdView::*action)(), const char* caption,
                         Color color, Color textColor, int fontSize) {
  rt->gameObject()->AddComponent<engine::Image>()->SetColor(color);
  auto* button = rt->gameObject()->AddComponent<engine::Button>();
  // The closure holds an engine Ref and tests it, so a press that comes after the view has been
  // destroyed does nothing.
  button->onClick.AddListener(view, [ref = engine::Ref<AdView>(view), action] {
    if (ref) (ref.Get()->*action)();
  });
  // A null caption leaves a bare coloured area, for callers that lay out their own content on it.
  if (caption) Text(*rt->gameObject(), "Text", caption, fontSize, textColor);
  return button;
}

void Fill(engine::RectTransform* rt) {
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta({0, 0});
  rt->SetAnchoredPosition({0, 0});
}

void BuildBanner(AdView& view, const BannerAd& banner) {
  engine::GameObject& root = *view.gameObject();
  const float height = AdViews::BannerHeightPixels();
  // Zero means the top edge, any other value the bottom. Anchors and pivot share that edge, so the
  // offset moves the strip inwards: an offset of 10 becomes y = -10 at the top and +10 at the
  // bottom.
  const bool top = banner.baseline == 0;
  engine::RectTransform* strip = Element(root, "AdBannerStrip");
  strip->SetAnchors({0, top ? 1.0f : 0.0f}, {1, top ? 1.0f : 0.0f});
  strip->SetPivot({0.5f, top ? 1.0f : 0.0f});
  // A width delta of 0 between anchors 0 and 1 makes the strip as wide as the screen.
  strip->SetSizeDelta({0, height});
  strip->SetAnchoredPosition({0, static_cast<float>(top ? -banner.offset : banner.offset)});
  const int font = static_cast<int>(std::lround(height * 0.36f));
  // The whole strip is a button. It is made without a caption because the text below needs its own
  // alignment and insets.
  ButtonOn(strip, &view, &AdView::Click, nullptr, kBannerColor, kBannerTextColor, font);
  engine::Label* text = Text(*strip->gameObject(), "Text", "广告 · 示例横幅：点击了解详情", font, kBannerTextColor);
  text->alignment = engine::TextAnchor::MiddleLeft;
  // Inset from the left edge and clear of the two buttons on the right.
  auto* textRect = static_cast<engine::RectTransform*>(text->transform());
  textRect->SetOffsetMin({height * 0.3f, 0});
  // Measured from the right edge in strip heights, the close mark covers 0.1 to 0.9 and the
  // download button 1.1 to 2.7. Ending the text at 2.8 leaves a gap of 0.1, so changing either
  // button's size or offset means changing this too.
  textRect->SetOffsetMax({-height * 2.8f, 0});
  engine::RectTransform* download = Pinned(*strip->gameObject(), "AdBannerDownload", {1, 0.5f}, {height * 1.6f, height * 0.7f}, {-height * 1.1f, 0});
  ButtonOn(download, &view, &AdView::DownloadClick, "下载", kActionColor, Color::White(), font);
  engine::RectTransform* close = Pinned(*strip->gameObject(), "AdBannerClose", {1, 0.5f}, {height * 0.8f, height * 0.8f}, {-height * 0.1f, 0});
  ButtonOn(close, &view, &AdView::Close, "×", kMarkColor, Color::White(), font);
}

// Shared by the rewarded video and the splash. The view's status and skipButton references are set
// here, and Refresh and Update work through them.
void BuildFullScreen(AdView& view, const char* title, bool skippable) {
  engine::GameObject& root = *view.gameObject();
  const float width = static_cast<float>(engine::Screen::width());
  const int font = FontPixels(kVideoFontSize);
  // Two font heights, which leaves room for the title at one and a half times the size: font 58
  // gives a line of 116 and a title of 87.
  const float line = static_cast<float>(font) * 2.0f;
  engine::RectTransform* body = Element(root, "AdScreen");
  Fill(body);
  // Covers the screen behind the other elements, so a press beside the marks counts as a click on
  // the ad.
  ButtonOn(body, &view, &AdView::Click, nullptr, kScreenColor, Color::White(), font);
  engine::RectTransform* heading = Pinned(*body->gameObject(), "AdTitle", {0.5f, 0.6f}, {width * 0.9f, line}, {0, 0});
  Text(*heading->gameObject(), "Text", title, font * 3 / 2, Color::White());
  engine::RectTransform* status = Pinned(*body->gameObject(), "AdStatus", {0.5f, 0.5f}, {width * 0.9f, line}, {0, 0});
  // Starts empty; the Refresh at the end of Make writes the first text.
  view.status = engine::Ref<engine::Label>(Text(*status->gameObject(), "Text", "", font, Color::White()));
  const float mark = width * kMarkSize;
  engine::RectTransform* close = Pinned(*body->gameObject(), "AdClose", {1, 1}, {mark, mark}, {-mark * 0.5f, -mark * 0.5f});
  ButtonOn(close, &view, &AdView::Close, "×", kMarkColor, Color::White(), font);
  if (skippable) {
    // Sits left of the close mark. The close mark spans 0.5 to 1.5 marks from the right edge and
    // this one starts at 2.0, so half a mark stays free between them. On a screen 1080 wide a mark
    // is 64.8 pixels.
    engine::RectTransform* skip = Pinned(*body->gameObject(), "AdSkip", {1, 1}, {mark * 2.5f, mark}, {-mark * 2.0f, -mark * 0.5f});
    ButtonOn(skip, &view, &AdView::Skip, "跳过", kActionColor, Color::White(), font);
    view.skipButton = engine::Ref<engine::GameObject>(skip->gameObject());
  }
}

void BuildInterstitial(AdView& view) {
  engine::GameObject& root = *view.gameObject();
  const float width = static_cast<float>(engine::Screen::width());
  const int font = FontPixels(kVideoFontSize);
  // A square sized by the width alone: 864 pixels a side on a screen 1080 wide. It sets neither a
  // status label nor a skip button, so Refresh has nothing to update.
  engine::RectTransform* panel = Pinned(root, "AdPanel", {0.5f, 0.5f}, {width * 0.8f, width * 0.8f}, {0, 0});
  ButtonOn(panel, &view, &AdView::Click, "广告 · 示例插屏", kPanelColor, kBannerTextColor, font);
  const float mark = width * kMarkSize;
  engine::RectTransform* close = Pinned(*panel->gameObject(), "AdClose", {1, 1}, {mark, mark}, {0, 0});
  ButtonOn(close, &view, &AdView::Close, "×", kMarkColor, Color::White(), font);
}

// An unchecked cast: the caller must have tested kind() first.
template <class A>
std::shared_ptr<A> As(const std::shared_ptr<Ad>& ad) {
  return std::static_pointer_cast<A>(ad);
}

}  // namespace

// A density-independent pixel is 1/160 inch, so 82 of them are 82 pixels at 160 dpi and 246 at 480
// dpi.
float AdViews::BannerHeightPixels() { return kBannerHeightDp * engine::Screen::dpi() / 160.0f; }

engine::GameObject* AdViews::Make(const std::shared_ptr<Ad>& ad, const AdSdk::ScriptSettings& script) {
  engine::Scene& scene = engine::Engine::Instance().ActiveScene();
  engine::GameObject* root = scene.CreateGameObject<engine::RectTransform>(std::string("Ad") + KindName(ad->kind()));
  root->SetLayer(kUILayer);
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->renderMode = engine::RenderMode::ScreenSpaceOverlay;
  canvas->sortingOrder = AdView::kSortingOrder;
  auto* view = root->AddComponent<AdView>();
  // Must be set before Refresh, which reads the ad's kind. The view shares ownership, so the ad
  // lives on while it is on screen even if the game lets go of it.
  view->ad = ad;
  switch (ad->kind()) {
    case AdKind::Banner: BuildBanner(*view, static_cast<const BannerAd&>(*ad)); break;
    case AdKind::RewardVideo:
      // The times are copied, so changing the script later does not affect a view already open. A
      // splash gets no skip delay because Refresh and Skip do not apply one to it.
      view->length = script.videoSeconds;
      view->skippableAfter = script.skippableAfterSeconds;
      BuildFullScreen(*view, "激励视频广告", true);
      break;
    case AdKind::Splash:
      view->length = script.splashSeconds;
      BuildFullScreen(*view, "开屏广告", true);
      break;
    case AdKind::Interstitial: BuildInterstitial(*view); break;
  }
  view->Refresh();  // the first countdown text and the skip button's state
  return root;
}

void AdView::Refresh() {
  if (skipButton) skipButton->SetActive(ad->kind() == AdKind::Splash || elapsed >= skippableAfter);
  // Rounded up, so the text counts whole seconds still to run: a 5 second video shows 5 at the
  // start and 1 after 4.2 seconds. Update calls this only while time is left, so it does not reach
  // 0.
  if (status) status->SetText("广告剩余 " + std::to_string(static_cast<int>(std::ceil(length - elapsed))) + " 秒");
}

void AdView::Update() {
  // A length of zero or less means no countdown, so such a view never finishes by itself.
  if (!ad || finished || length <= 0) return;
  // Unscaled time keeps the ad running when the game sets its time scale to zero.
  elapsed += engine::Time::unscaledDeltaTime();
  if (elapsed < length) {
    Refresh();
    return;
  }
  // Stops later frames from getting here again, so a view reports its end and asks for the reward
  // check just once.
  finished = true;
  if (skipButton) skipButton->SetActive(false);
  if (ad->kind() == AdKind::RewardVideo) {
    if (status) status->SetText("视频已看完，奖励发放中，可以关闭");
    auto video = As<RewardVideoAd>(ad);
    // The closure captures the ad rather than the view, so delivery does not depend on the view
    // still existing. Completion is posted before the reward check is started.
    AdSdk::DeliverFromView([video] {
      if (auto l = video->interactionListener) l->OnVideoComplete(*video);
    });
    AdSdk::VerifyReward(video);
  } else if (ad->kind() == AdKind::Splash) {
    auto splash = As<SplashAd>(ad);
    AdSdk::DeliverFromView([splash] {
      if (auto l = splash->interactionListener) l->OnAdTimeOver(*splash);
    });
    engine::Destroy(gameObject());
  }
}

// A click leaves the view open. Splash and interstitial clicks go unreported, as their listeners
// have no click call.
void AdView::Click() {
  if (!ad) return;
  if (ad->kind() == AdKind::Banner) {
    auto banner = As<BannerAd>(ad);
    AdSdk::DeliverFromView([banner] {
      if (auto l = banner->interactionListener) l->OnAdClick(*banner);
    });
  } else if (ad->kind() == AdKind::RewardVideo) {
    auto video = As<RewardVideoAd>(ad);
    AdSdk::DeliverFromView([video] {
      if (auto l = video->interactionListener) l->OnAdClick(*video);
    });
  }
}

void AdView::DownloadClick() {
  if (!ad || ad->kind() != AdKind::Banner) return;
  auto banner = As<BannerAd>(ad);
  AdSdk::DeliverFromView([banner] {
    if (auto l = banner->interactionListener) l->OnDownloadClick(*banner);
  });
}

void AdView::Skip() {
  if (!ad || finished) return;
  if (ad->kind() == AdKind::RewardVideo) {
    // Checked here as well as in Refresh, so the delay holds even if Skip is called without the
    // button.
    if (elapsed < skippableAfter) return;
    auto video = As<RewardVideoAd>(ad);
    AdSdk::DeliverFromView([video] {
      if (auto l = video->interactionListener) l->OnSkippedVideo(*video);
    });
  } else if (ad->kind() == AdKind::Splash) {
    auto splash = As<SplashAd>(ad);
    AdSdk::DeliverFromView([splash] {
      if (auto l = splash->interactionListener) l->OnAdSkip(*splash);
    });
    engine::Destroy(gameObject());
    return;
  }
  // Reached by a skipped video, whose listener gets OnSkippedVideo and then OnAdClose. Completion
  // and the reward check are left out, because they come from Update at the full length.
  Close();
}

void AdView::Close() {
  // Once the object is marked for destruction, a second press is ignored, so the listener hears of
  // one close per view.
  if (!ad || IsMarkedForDestroy()) return;
  switch (ad->kind()) {
    case AdKind::Banner: {
      auto banner = As<BannerAd>(ad);
      AdSdk::DeliverFromView([banner] {
        if (auto l = banner->interactionListener) l->OnAdClose(*banner);
      });
      break;
    }
    case AdKind::RewardVideo: {
      auto video = As<RewardVideoAd>(ad);
      AdSdk::DeliverFromView([video] {
        if (auto l = video->interactionListener) l->OnAdClose(*video);
      });
      break;
    }
    case AdKind::Interstitial: {
      auto inter = As<InterstitialAd>(ad);
      AdSdk::DeliverFromView([inter] {
        if (auto l = inter->interactionListener) l->OnAdClose(*inter);
      });
      break;
    }
    case AdKind::Splash: break;
  }
  engine::Destroy(gameObject());
}

}  // namespace services::ads
