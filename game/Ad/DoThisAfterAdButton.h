#pragma once
// DoThisAfterAdButton: puts a rewarded video in front of an action. DoThisAfterAd (bound to a
// button in the scene) takes the panel (customPanel when useCustomRewardPanel is set, else the
// UI root's RewardAdPanel, looked up first in every mode), then:
//  - in NoAdMode runs DoThis at once;
//  - otherwise sets the panel's texts and prompts: a verified reward runs DoThis (once per
//    reward), a refusal (offered when canRefuse) runs it without a video, a cancel runs nothing.
// The action runs only while this component lives: a reward that arrives after it is gone does
// nothing.
#include <optional>
#include <string>

#include "Ad/PromptRewardAdPanel.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"
#include "engine/ui/Button.h"

namespace Ad {

class DoThisAfterAdButton : public engine::Component {
 public:
  engine::SceneEvent<> DoThis;
  std::optional<std::string> Tilte;
  std::optional<std::string> Info;
  std::optional<std::string> OKText;
  bool NoAdMode = false;
  bool useCustomRewardPanel = false;
  engine::Ref<PromptRewardAdPanel> customPanel;

  void DoThisAfterAd(bool canRefuse);

 private:
  void RunAction() const;
  engine::Ref<engine::Button> _button;  // held by no operation
};

}  // namespace Ad
