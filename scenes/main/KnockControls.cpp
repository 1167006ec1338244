// The main scene's knock controls: the knock button, the idle button with the button that
// returns to knocking, the knock progress bar over its step bars, the haptics switch.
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
#include "engine/ui/ProgressBar.h"
#include "scenes/MainChannels.h"

namespace scenes::main {
namespace {

// Places of the controls (lower-left corner, reference pixels).
constexpr Vector2 kKnockButtonSize{340.0f, 340.0f};
// Shared by the knock button, the button that replaces it in idle mode and the progress bar's
// place, so a change here moves all three together.
constexpr Vector2 kKnockButtonBottomGap{0.0f, 160.0f};  // from the bottom centre
constexpr Vector2 kIdleButtonSize{220.0f, 140.0f};
// With the height of 140 the idle button reaches up to 160 + 140 = 300. The coin-pusher button
// starts at 330 from a constant of its own, so raising or enlarging this one can close the gap of
// 30.
constexpr Vector2 kIdleButtonCorner{60.0f, 160.0f};  // from the bottom-left corner
constexpr Vector2 kHapticsSwitchSize{140.0f, 140.0f};
// Negative because the anchor is the top-right corner: the offset pulls the switch inwards.
constexpr Vector2 kHapticsSwitchCorner{-60.0f, -60.0f};  // from the top-right corner
constexpr Vector2 kProgressBarSize{700.0f, 60.0f};
constexpr Vector2 kProgressBarGap{0.0f, 40.0f};  // above the knock button's top
constexpr float kProgressStepSpacing = 12.0f;
constexpr Color kProgressStepColor{0.95f, 0.75f, 0.15f, 1.0f};
constexpr Color kHapticsOnColor{0.95f, 0.8f, 0.2f, 1.0f};
constexpr Color kHapticsOffColor{0.45f, 0.45f, 0.45f, 1.0f};

}  // namespace

// Needs parts.inGameUI and a parts.knocker that already has its set-up: the idle click is bound to
// it, and its knock count is read while the progress bar is built.
void BuildKnockControls(MainSceneParts& parts) {
  engine::Scene& scene = parts.scene;
  auto& channels = MainChannels::Get();

  engine::RectTransform* knockRect = Placed(scene, "KnockButton", parts.inGameUI, {0.5f, 0}, kKnockButtonSize, kKnockButtonBottomGap);
  engine::Button* knockButton = ButtonWithText(scene, knockRect, kKnockButtonColor, "磕");
  auto* knock = knockRect->gameObject()->AddComponent<KnockButton>();
  knock->button = knockButton;
  // The press reaches the knocker through this channel, which BuildKnocker ties to
  // Knocker::TryKnock, so the button holds no reference to the knocker.
  knock->KnockButtonPressedEvent = channels.KnockRequestChannel;
  parts.knockButton = knockButton;

  // In idle mode the knock button makes way for the button that returns to knocking.
  engine::RectTransform* backRect = Placed(scene, "SwitchToKnockButton", parts.inGameUI, {0.5f, 0}, kKnockButtonSize, kKnockButtonBottomGap);
  engine::Button* backButton = ButtonWithText(scene, backRect, kKnockButtonColor, "继续磕");
  auto* back = backRect->gameObject()->AddComponent<UI::SwitchToKnockButton>();
  back->AttemptKnockEvent = channels.KnockRequestChannel;
  back->KnockButton = knockRect->gameObject();
  backButton->onClick.AddPersistentListener(Call(back, &UI::SwitchToKnockButton::SwitchToKnock));
  // The scene starts in knocking mode. Both buttons occupy the same rectangle, so just one of them
  // may be active.
  backRect->gameObject()->SetActive(false);

  engine::RectTransform* idleRect = Placed(scene, "IdleButton", parts.inGameUI, {0, 0}, kIdleButtonSize, kIdleButtonCorner);
  engine::Button* idleButton = ButtonWithText(scene, idleRect, kIdleButtonColor, "开摆");
  idleButton->onClick.AddPersistentListener(Call(parts.knocker, &Knocker::Sleep));
  // A second listener on the same click swaps the two buttons. It outlives this function, so it
  // holds checked references and skips an object that has been destroyed.
  idleButton->onClick.AddPersistentListener([knockObject = engine::Ref<engine::GameObject>(knockRect->gameObject()),
                                             backObject = engine::Ref<engine::GameObject>(backRect->gameObject())] {
    if (knockObject) knockObject->SetActive(false);
    if (backObject) backObject->SetActive(true);
  });
  parts.idleButton = idleButton;

  // The knock progress over five step bars above the knock button, fed by the progress channel.
  const Vector2 progressPlace = kKnockButtonBottomGap + Vector2{0.0f, kKnockButtonSize.y} + kProgressBarGap;
  // The bar's lower edge is at 160 + 340 + 40 = 540 above the bottom, so it follows the knock
  // button's size and gap.
  engine::RectTransform* progressRect = Placed(scene, "KnockProgress", parts.inGameUI, {0.5f, 0}, kProgressBarSize, progressPlace);
  auto* progress = progressRect->gameObject()->AddComponent<MultiCountProgressBar>();
  auto* current = progressRect->gameObject()->AddComponent<engine::ProgressBar>();
  current->foregroundBar = Stretched(scene, "Current", progressRect)->gameObject()->AddComponent<engine::Image>();
  current->foregroundBar->SetColor(kProgressStepColor);
  current->foregroundBar->type = engine::Image::Type::Filled;
  progress->CurProgressBar = current;
  engine::RectTransform* steps = Stretched(scene, "Steps", progressRect);
  steps->gameObject()->AddComponent<engine::HorizontalLayoutGroup>()->spacing = kProgressStepSpacing;
  progress->RadialProgresBarLayout = steps;
  // Own keeps the template alive for the whole run, as the local shared pointer ends with this
  // statement. Its root is put on the UI layer because the UI camera draws nothing else.
  progress->RadialProgressBarPrefab = parts.Own(std::make_shared<engine::Prefab>("RadialProgressBar", [](engine::GameObject& root) {
    root.SetLayer(kUILayer);
    auto* bar = root.AddComponent<engine::ProgressBar>();
    bar->foregroundBar = root.AddComponent<engine::Image>();
    bar->foregroundBar->SetColor(kProgressStepColor);
    bar->foregroundBar->type = engine::Image::Type::Filled;
    bar->foregroundBar->fillMethod = engine::Image::FillMethod::Radial360;
  }));
  // Read once, here: a later change of the knocker's count does not reach the bar through this
  // line.
  progress->MaxCompleteCounts = parts.knocker->numKnocksToReachMaxSpeed;
  auto* onProgress = progressRect->gameObject()->AddComponent<FloatEventChannelListener>();
  onProgress->SetEventChannel(channels.KnockProgressChannel);
  // The knocker holds the same channel as its progress event, so each value raised there arrives
  // here as a float.
  onProgress->Response().AddPersistentListener(Call(progress, &MultiCountProgressBar::UpdateCurrentProgress));

  engine::RectTransform* hapticsRect = Placed(scene, "HapticsSwitch", parts.inGameUI, {1, 1}, kHapticsSwitchSize, kHapticsSwitchCorner);
  engine::Button* hapticsButton = ButtonWithText(scene, hapticsRect, kHapticsOnColor, "震");
  auto* haptics = hapticsRect->gameObject()->AddComponent<HapticOnOffSetter>();
  haptics->OnColor = kHapticsOnColor;
  haptics->OffColor = kHapticsOffColor;
  // This is the background image made by ButtonWithText, so the lookup has to come after that
  // call.
  haptics->HapticImage = hapticsRect->gameObject()->GetComponent<engine::Image>();
  hapticsButton->onClick.AddPersistentListener(Call(haptics, &HapticOnOffSetter::Toggle));
}

}  // namespace scenes::main
