// The main scene's ads: the ad component with the account settings, the shared reward-ad
// prompt, the banner space at the bottom of the screen and the ad-gated button that opens an
// own-word entry for free.
#include "scenes/main/MainSections.h"

#include <memory>

#include "Ad/DoThisAfterAdButton.h"
#include "Ad/PromptRewardAdPanel.h"
#include "TapTap/TapTapAds.h"
#include "UI/BlankSpaceForAd.h"
#include "UI/UserTextInputPanel.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "services/Settings.h"

namespace scenes::main {
namespace {

constexpr Vector2 kAdPromptSize{860.0f, 640.0f};
constexpr Vector2 kAdPromptButtonSize{320.0f, 130.0f};
constexpr Vector2 kAdPromptCloseSize{100.0f, 100.0f};
constexpr Color kAdColor{0.25f, 0.65f, 0.35f, 1.0f};
constexpr int kAdPromptFontSize = 44;
// The ad-gated button sits in the left column, above the idle and coin-pusher buttons.
constexpr Vector2 kAdButtonSize{260.0f, 140.0f};
constexpr Vector2 kAdButtonCorner{60.0f, 500.0f};

// The shared prompt: title, explanation, confirm ("看广告"), refuse (hidden unless offered) and
// a close mark that cancels.
PromptRewardAdPanel* BuildRewardAdPrompt(MainSceneParts& parts, Ad::RewardAdInterface* provider) {
  engine::Scene& scene = parts.scene;
  engine::RectTransform* root = Stretched(scene, "PromptRewardAdPanel", parts.canvas->transform());
  auto* panel = root->gameObject()->AddComponent<PromptRewardAdPanel>();
  engine::RectTransform* box = Placed(scene, "Box", root, {0.5f, 0.5f}, kAdPromptSize, {0, 0});
  box->gameObject()->AddComponent<engine::Image>()->SetColor(kPanelColor);
  panel->TitleText = TextOn(scene, Placed(scene, "Title", box, {0.5f, 1}, {760, 120}, {0, -30}), "Text", "", kButtonFontSize);
  panel->InfoText = TextOn(scene, Placed(scene, "Info", box, {0.5f, 0.5f}, {760, 200}, {0, 40}), "Text", "", kAdPromptFontSize);
  panel->ConfirmButton = ButtonWithText(scene, Placed(scene, "ConfirmButton", box, {0, 0}, kAdPromptButtonSize, {60, 50}), kAdColor, "看广告");
  panel->ConfirmText = panel->ConfirmButton->gameObject()->GetComponentInChildren<engine::Label>();
  panel->RefuseButton = ButtonWithText(scene, Placed(scene, "RefuseButton", box, {1, 0}, kAdPromptButtonSize, {-60, 50}), kIdleButtonColor, "不看");
  panel->CancelButton = ButtonWithText(scene, Placed(scene, "CancelButton", box, {1, 1}, kAdPromptCloseSize, {0, 0}), kPanelColor, "X");
  panel->rewardAdInterface = engine::Ref<Ad::RewardAdInterface>(provider);
  root->gameObject()->SetActive(false);
  return panel;
}

// The banner's strip at the bottom of the screen, kept by a column layout: the area above it and
// the space the banner takes. The in-game controls sit above the strip (the nearest to the
// bottom edge are 160 reference units up; the strip is 82 dp high, 98 units at 96 dpi).
void BuildBannerSpace(MainSceneParts& parts) {
  engine::Scene& scene = parts.scene;
  engine::RectTransform* column = Stretched(scene, "AdLayout", parts.canvas->transform());
  auto* layout = column->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  layout->childControlHeight = true;
  layout->childControlWidth = true;
  layout->childForceExpandHeight = false;
  engine::RectTransform* above = UIElement(scene, "AdFreeArea", column);
  above->gameObject()->AddComponent<engine::LayoutElement>()->flexibleHeight = 1;
  engine::RectTransform* strip = UIElement(scene, "BlankSpaceForAd", column);
  strip->gameObject()->AddComponent<engine::LayoutElement>();
  strip->gameObject()->AddComponent<BlankSpaceForAd>()->canvas = engine::Ref<engine::Canvas>(parts.canvas);
}

}  // namespace

void BuildAds(MainSceneParts& parts) {
  engine::Scene& scene = parts.scene;
  auto* ads = scene.CreateGameObject("TapTapAds")->AddComponent<TapTap::TapTapAds>();
  ads->ApplySettings(services::Settings::Load());
  parts.uiControl->RewardAdPanel = BuildRewardAdPrompt(parts, ads);
  BuildBannerSpace(parts);

  // A free form of address for a watched video: it opens the own-word entry without its cost.
  engine::RectTransform* rt = Placed(scene, "FreeCallMeButton", parts.inGameUI, {0, 0}, kAdButtonSize, kAdButtonCorner);
  engine::Button* button = ButtonWithText(scene, rt, kAdColor, "免费称呼");
  auto* gate = rt->gameObject()->AddComponent<Ad::DoThisAfterAdButton>();
  gate->Tilte = "免费称呼";
  gate->Info = "看完一段广告，即可免费添加一个新的称呼";
  gate->OKText = "看广告";
  auto freeEntry = std::make_shared<UserTextInputPanelSetupData>("自定义称呼", "输入一个新的称呼", "", "确定", false, 0);
  gate->DoThis.AddPersistentListener([dialog = engine::Ref<GetUserTextInputDialog>(parts.ownWordDialogs.front()), freeEntry] {
    if (dialog) dialog->Show(freeEntry);
  });
  button->onClick.AddPersistentListener([gate = engine::Ref<Ad::DoThisAfterAdButton>(gate)] {
    if (gate) gate->DoThisAfterAd(false);
  });
}

}  // namespace scenes::main
