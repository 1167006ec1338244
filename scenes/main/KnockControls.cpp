// The main scene's knock controls: the knock button, the idle button with the button that
// returns to knocking, the knock progress (a slot per step that fills as the count rises, and a
// bar under them that fills at the maximum), the haptics switch in the top bar.
#include "scenes/main/MainSections.h"

#include <memory>

#include "Common/HapticOnOffSetter.h"
#include "Common/Utils/EventChannels/Scripts/FloatEventChannelListener.h"
#include "UI/KnockButton.h"
#include "UI/SwitchToKnockButton.h"
#include "UI/Widgets/MultiCountProgressBar.h"
#include "engine/core/Prefab.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ProgressBar.h"
#include "scenes/MainChannels.h"

namespace scenes::main {
namespace {

constexpr int kKnockFontSize = 110;
constexpr float kStepSize = 56.0f;
constexpr float kStepSpacing = 36.0f;
constexpr float kBarHeight = 12.0f;
constexpr Color kProgressColor{1.0f, 0.78f, 0.15f, 1.0f};
constexpr Color kProgressTrackColor{0.15f, 0.1f, 0.05f, 0.45f};
constexpr Color kHapticsOnColor{0.98f, 0.72f, 0.2f, 1.0f};
constexpr Color kHapticsOffColor{0.55f, 0.55f, 0.55f, 1.0f};
constexpr const char* kHapticsOnText = "震动:开";
constexpr const char* kHapticsOffText = "震动:关";

// A row of the progress's circles, left-aligned so that the n-th shown circle sits on the n-th slot.
engine::RectTransform* StepRow(engine::Scene& scene, const char* name, engine::RectTransform* progress) {
  engine::RectTransform* row = Placed(scene, name, progress, {0.5f, 1}, {kProgressSize.x, kStepSize}, {0, 0});
  auto* layout = row->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
  layout->spacing = kStepSpacing;
  layout->childForceExpandWidth = false;
  layout->childForceExpandHeight = false;
  layout->childAlignment = engine::TextAnchor::MiddleLeft;
  return row;
}

void SizeStep(engine::GameObject& go) {
  static_cast<engine::RectTransform*>(go.transform())->SetSizeDelta({kStepSize, kStepSize});
  auto* size = go.AddComponent<engine::LayoutElement>();
  size->preferredWidth = size->preferredHeight = kStepSize;
}

// The knock progress: the step slots, the step bars over them (made by the widget from the
// template), the bar of the current step under them.
void BuildKnockProgress(MainSceneParts& parts) {
  engine::Scene& scene = parts.scene;
  auto& channels = MainChannels::Get();
  engine::RectTransform* progressRect = Placed(scene, "KnockProgress", parts.inGameUI, {0.5f, 0}, kProgressSize, {0, kProgressRow});
  auto* progress = progressRect->gameObject()->AddComponent<MultiCountProgressBar>();
  progress->MaxCompleteCounts = parts.knocker->numKnocksToReachMaxSpeed;

  engine::RectTransform* slots = StepRow(scene, "Slots", progressRect);
  for (int i = 0; static_cast<float>(i) < progress->MaxCompleteCounts; ++i) {
    engine::RectTransform* slot = UIElement(scene, "Slot", slots);
    SizeStep(*slot->gameObject());
    auto* disc = slot->gameObject()->AddComponent<engine::Image>();
    disc->SetSprite(kit::Shapes().disc);
    disc->SetColor(kProgressTrackColor);
    disc->raycastTarget = false;
  }
  progress->RadialProgresBarLayout = StepRow(scene, "Steps", progressRect);
  progress->RadialProgressBarPrefab = parts.Own(std::make_shared<engine::Prefab>(
      "RadialProgressBar",
      [](engine::GameObject& root) {
        root.SetLayer(kUILayer);
        SizeStep(root);
        auto* bar = root.AddComponent<engine::ProgressBar>();
        bar->foregroundBar = root.AddComponent<engine::Image>();
        bar->foregroundBar->SetSprite(kit::Shapes().disc);
        bar->foregroundBar->SetColor(kProgressColor);
        bar->foregroundBar->raycastTarget = false;
        bar->foregroundBar->type = engine::Image::Type::Filled;
        bar->foregroundBar->fillMethod = engine::Image::FillMethod::Radial360;
      },
      engine::Prefab::RootOn<engine::RectTransform>{}));

  engine::RectTransform* barRect = Placed(scene, "CurrentStep", progressRect, {0.5f, 0}, {kProgressSize.x, kBarHeight}, {0, 0});
  kit::Rounded(barRect, kProgressTrackColor, false);
  auto* current = barRect->gameObject()->AddComponent<engine::ProgressBar>();
  current->foregroundBar = kit::Rounded(Stretched(scene, "Fill", barRect), kProgressColor, false);
  current->foregroundBar->type = engine::Image::Type::Filled;
  progress->CurProgressBar = current;

  auto* onProgress = progressRect->gameObject()->AddComponent<FloatEventChannelListener>();
  onProgress->SetEventChannel(channels.KnockProgressChannel);
  onProgress->Response().AddPersistentListener(Call(progress, &MultiCountProgressBar::UpdateCurrentProgress));
}

}  // namespace

void BuildKnockControls(MainSceneParts& parts) {
  engine::Scene& scene = parts.scene;
  auto& channels = MainChannels::Get();

  // The knock button: a big round button in the middle of the controls.
  engine::RectTransform* knockRect = Placed(scene, "KnockButton", parts.inGameUI, {0.5f, 0}, kKnockButtonSize, {0, kControlsBottom});
  engine::Button* knockButton = ButtonWithText(scene, knockRect, kKnockButtonColor, "磕");
  knockButton->GetComponent<engine::Image>()->SetSprite(kit::Shapes().disc);
  knockButton->GetComponent<engine::Image>()->type = engine::Image::Type::Simple;
  knockButton->GetComponentInChildren<engine::Label>()->fontSize = kKnockFontSize;
  auto* knock = knockRect->gameObject()->AddComponent<KnockButton>();
  knock->button = knockButton;
  knock->KnockButtonPressedEvent = channels.KnockRequestChannel;
  parts.knockButton = knockButton;

  // In idle mode the knock button makes way for the button that returns to knocking.
  engine::RectTransform* backRect = Placed(scene, "SwitchToKnockButton", parts.inGameUI, {0.5f, 0}, kKnockButtonSize, {0, kControlsBottom});
  engine::Button* backButton = ButtonWithText(scene, backRect, kKnockButtonColor, "继续磕");
  backButton->GetComponent<engine::Image>()->SetSprite(kit::Shapes().disc);
  backButton->GetComponent<engine::Image>()->type = engine::Image::Type::Simple;
  auto* back = backRect->gameObject()->AddComponent<UI::SwitchToKnockButton>();
  back->AttemptKnockEvent = channels.KnockRequestChannel;
  back->KnockButton = knockRect->gameObject();
  backButton->onClick.AddPersistentListener(Call(back, &UI::SwitchToKnockButton::SwitchToKnock));
  backRect->gameObject()->SetActive(false);

  engine::Button* idleButton = ControlButton(parts, "IdleButton", Column::Left, 0, kIdleButtonColor, "开摆");
  idleButton->onClick.AddPersistentListener(Call(parts.knocker, &Knocker::Sleep));
  idleButton->onClick.AddPersistentListener([knockObject = engine::Ref<engine::GameObject>(knockRect->gameObject()),
                                             backObject = engine::Ref<engine::GameObject>(backRect->gameObject())] {
    if (knockObject) knockObject->SetActive(false);
    if (backObject) backObject->SetActive(true);
  });
  parts.idleButton = idleButton;

  BuildKnockProgress(parts);

  // The haptics switch says whether it is on, in its caption and its colour.
  engine::Button* hapticsButton = TopButton(parts, "HapticsSwitch", 0, kHapticsOnColor, kHapticsOnText);
  auto* haptics = hapticsButton->gameObject()->AddComponent<HapticOnOffSetter>();
  haptics->OnColor = kHapticsOnColor;
  haptics->OffColor = kHapticsOffColor;
  haptics->HapticImage = hapticsButton->gameObject()->GetComponent<engine::Image>();
  hapticsButton->onClick.AddPersistentListener(Call(haptics, &HapticOnOffSetter::Toggle));
  hapticsButton->onClick.AddPersistentListener([haptics = engine::Ref<HapticOnOffSetter>(haptics),
                                                caption = engine::Ref<engine::Label>(hapticsButton->GetComponentInChildren<engine::Label>())] {
    if (haptics && caption) caption->SetText(haptics->isOn ? kHapticsOnText : kHapticsOffText);
  });
}

}  // namespace scenes::main
