/*
 * Picks the prompt panel, then either runs the action directly or hands the panel one callback for
 * both reward and refusal.
 */
#include "Ad/DoThisAfterAdButton.h"

#include "UI/UIControl.h"

namespace Ad {

void DoThisAfterAdButton::RunAction() const { DoThis.InvokeGuarded([this] { return "DoThis of " + Describe(); }); }

void DoThisAfterAdButton::DoThisAfterAd(bool canRefuse) {
  engine::Ref<PromptRewardAdPanel> panel = customPanel;
  if (!useCustomRewardPanel) {
    UIControl* root = UIControl::Instance();
    panel = root ? root->RewardAdPanel : engine::Ref<PromptRewardAdPanel>();
  }
  if (NoAdMode) {
    RunAction();
    return;
  }
  panel->SetText(Tilte, Info, OKText);
  // Holds a Ref, tested when called, because the callback can outlast this component.
  auto action = [self = engine::Ref<DoThisAfterAdButton>(this)] {
    if (self) self->RunAction();
  };
  panel->PromptAd(action, nullptr, action, canRefuse);
}

}  // namespace Ad
