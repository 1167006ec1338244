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
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "services/Settings.h"

namespace scenes::main {
namespace {

constexpr Vector2 kAdPromptSize{860.0f, 640.0f};
constexpr Vector2 kAdPromptButtonSize{330.0f, 130.0f};
constexpr Vector2 kAdPromptCloseSize{100.0f, 100.0f};
constexpr Color kAdColor{0.3f, 0.7f, 0.38f, 1.0f};
constexpr int kAdPromptFontSize = 44;

// The shared prompt: title, explanation, confirm ("看广告"), refuse (hidden unless offered) and
// a close mark that cancels; a modal card in the middle of the screen.
PromptRewardAdPanel* BuildRewardAdPrompt(MainSceneParts& parts, Ad::RewardAdInterface* provider) {
  engine::Scene& scene = parts.scene;
  engine::RectTransform* root = Stretched(scene, "PromptRewardAdPanel", parts.canvas->transform());
  auto* panel = root->gameObject()->AddComponent<PromptRewardAdPanel>();
  engine::RectTransform* box = kit::ModalPanel(scene, "Box", root, {0.5f, 0.5f}, kAdPromptSize, {0, 0});
  panel->TitleText = TextOn(scene, Placed(scene, "Title", box, {0.5f, 1}, {640, 120}, {0, -40}), "Text", "", kit::kTitleFontSize,
                            kit::kPanelTextColor);
  panel->InfoText = TextOn(scene, Placed(scene, "Info", box, {0.5f, 1}, {720, 200}, {0, -170}), "Text", "", kAdPromptFontSize,
                           kit::kPanelTextColor);
  // The answers in a row at the bottom, centred: the refusal only shows when it is offered.
  engine::RectTransform* answers = Placed(scene, "Answers", box, {0.5f, 0}, {kAdPromptSize.x - 100, kAdPromptButtonSize.y}, {0, 50});
  auto* row = answers->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
  row->spacing = 60.0f;
  row->childForceExpandWidth = false;
  row->childForceExpandHeight = false;
  row->childAlignment = engine::TextAnchor::MiddleCenter;
  auto answer = [&](const char* name, Color color, const char* text) {
    engine::RectTransform* rt = UIElement(scene, name, answers);
    rt->SetSizeDelta(kAdPromptButtonSize);
    auto* size = rt->gameObject()->AddComponent<engine::LayoutElement>();
    size->preferredWidth = kAdPromptButtonSize.x;
    size->preferredHeight = kAdPromptButtonSize.y;
    return ButtonWithText(scene, rt, color, text);
  };
  panel->ConfirmButton = answer("ConfirmButton", kAdColor, "看广告");
  panel->ConfirmText = panel->ConfirmButton->gameObject()->GetComponentInChildren<engine::Label>();
  panel->RefuseButton = answer("RefuseButton", kit::kCloseButtonColor, "不看");
  panel->CancelButton =
      ButtonWithText(scene, Placed(scene, "CancelButton", box, {1, 1}, kAdPromptCloseSize, {-20, -20}), kit::kCloseButtonColor, "×");
  panel->rewardAdInterface = engine::Ref<Ad::RewardAdInterface>(provider);
  parts.closeControls.push_back(panel->CancelButton.Get());
  root->gameObject()->SetActive(false);
  return panel;
}

// The banner's strip at the bottom of the screen, kept by a column layout: the area above it and
// the space the banner takes. The in-game controls sit above the strip (the nearest to the
// bottom edge are kControlsBottom reference units up; the strip is 82 dp high, 98 units at 96
// dpi).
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
  engine::Button* button = ControlButton(parts, "FreeCallMeButton", Column::Right, 2, kAdColor, "免费称呼", "看广告");
  auto* gate = button->gameObject()->AddComponent<Ad::DoThisAfterAdButton>();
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
