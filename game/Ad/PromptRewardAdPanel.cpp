/*
 * Fills in and shows the rewarded-video prompt, rewiring its buttons for each call. SetText and
 * PromptAd are independent, so texts from an earlier prompt stay until they are replaced.
 */
#include "Ad/PromptRewardAdPanel.h"

#include "engine/core/GameObject.h"

void PromptRewardAdPanel::SetText(const std::optional<std::string>& titleText, const std::optional<std::string>& infoText,
                                  const std::optional<std::string>& confirmText) {
  // Only an absent text keeps the old one; a given empty string blanks the label.
  if (titleText && TitleText) TitleText->SetText(*titleText);
  if (infoText && InfoText) InfoText->SetText(*infoText);
  if (confirmText && ConfirmText) ConfirmText->SetText(*confirmText);
}

void PromptRewardAdPanel::PromptAd(std::function<void()> OnRewardVideoComplete, std::function<void()> OnPromptAccepted,
                                   std::function<void()> OnPromptRefuse, bool needRefuseButton) {
  gameObject()->SetActive(true);
  const engine::Ref<PromptRewardAdPanel> self(this);

  ConfirmButton->onClick.RemoveAllListeners();
  ConfirmButton->onClick.AddListener(this, [self, OnRewardVideoComplete, OnPromptAccepted] {
    // Hidden before the video is requested, so the panel is closed even if that call throws;
    // OnPromptAccepted is then skipped.
    self->gameObject()->SetActive(false);
    self->rewardAdInterface->PlayRewardVideoAd(OnRewardVideoComplete);
    if (OnPromptAccepted) OnPromptAccepted();
  });

  if (needRefuseButton) {
    RefuseButton->gameObject()->SetActive(true);
    RefuseButton->onClick.RemoveAllListeners();
    // The callbacks are captured by copy because the click comes long after PromptAd has returned.
    RefuseButton->onClick.AddListener(this, [self, OnPromptRefuse] {
      self->gameObject()->SetActive(false);
      if (OnPromptRefuse) OnPromptRefuse();
    });
  } else {
    RefuseButton->gameObject()->SetActive(false);
  }

  CancelButton->onClick.RemoveAllListeners();
  CancelButton->onClick.AddListener(this, [self] { self->gameObject()->SetActive(false); });
}
