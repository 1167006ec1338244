#pragma once
// DialogueControl: a prompt panel with an optional reply panel (a reply input and its confirm
// button). The scene decides what opens it and what listens to OnComfirmBtnPressedValidly.
//
//  - At creation the confirm button gets a listener that hides the reply panel.
//  - ShowPrompt shows the prompt panel. It writes nothing into promptText (the label keeps the
//    text the scene gave it), and when a reply is asked for it hands the opening of the reply
//    panel to DoThisAfterPrompt, which has no action yet: the reply panel stays as it is.
//  - Config*Panel change a panel's active state only when it differs; ConfigReplyPanel then
//    empties the reply input when asked to.
//  - CloseDialogue hides the prompt, then hides the reply panel and empties its input.
//  - ClearPromptActions and DoThisAfterPrompt do nothing; no code raises
//    OnComfirmBtnPressedValidly.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"

class DialogueControl : public engine::Component {
 public:
  engine::Ref<engine::GameObject> promptPanel;
  engine::Ref<engine::Label> promptText;
  engine::Ref<engine::GameObject> replyPanel;
  engine::Ref<engine::InputField> replyText;
  engine::Ref<engine::Button> confirmBtn;
  engine::SceneEvent<> OnComfirmBtnPressedValidly;

  void ShowPrompt(std::string promptTextStr, bool needReplyPanel, bool clearPromptActions);
  void ConfigPromptPanel(bool active);
  void ConfigReplyPanel(bool active, bool clearText);
  std::string GetReplyText() const;
  void CloseDialogue();
  void ClearPromptActions();
  void DoThisAfterPrompt(std::function<void()> action, float delayExecuteTime, bool clearOtherActions);

  void Awake() override;

 private:
  void OnConfirmClicked();
};
