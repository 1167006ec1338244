#pragma once
// PromptRewardAdPanel: the prompt that offers a rewarded video before an action. PromptAd shows
// the panel and binds its three buttons (their run-time listeners are replaced, so a second
// prompt leaves only the newer handlers):
//  - confirm hides the panel, plays a rewarded video through rewardAdInterface with the
//    completion callback, then calls the acceptance callback at once (it does not wait for the
//    video);
//  - refuse (shown only when asked for; otherwise hidden, its old handler left in place) hides
//    the panel and calls the refusal callback;
//  - cancel hides the panel.
// The handlers are keyed by the panel, so they go with it.
#include <functional>
#include <optional>
#include <string>

#include "Ad/RewardAdInterface.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

class PromptRewardAdPanel : public engine::Component {
 public:
  engine::Ref<engine::Button> ConfirmButton;
  engine::Ref<engine::Button> CancelButton;
  engine::Ref<engine::Button> RefuseButton;
  engine::Ref<engine::Label> TitleText;
  engine::Ref<engine::Label> InfoText;
  engine::Ref<engine::Label> ConfirmText;
  engine::Ref<Ad::RewardAdInterface> rewardAdInterface;

  // Each text that is given goes to its label when the label is set; a missing one keeps the
  // label's text.
  void SetText(const std::optional<std::string>& titleText, const std::optional<std::string>& infoText,
               const std::optional<std::string>& confirmText);
  // Any callback may be empty.
  void PromptAd(std::function<void()> OnRewardVideoComplete, std::function<void()> OnPromptAccepted,
                std::function<void()> OnPromptRefuse, bool needRefuseButton);
};
