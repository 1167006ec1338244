#include "UI/DialogueControl.h"

void DialogueControl::Awake() { confirmBtn->onClick.AddListener<&DialogueControl::OnConfirmClicked>(this); }

void DialogueControl::OnConfirmClicked() { ConfigReplyPanel(false, false); }

void DialogueControl::ShowPrompt(std::string /*promptTextStr*/, bool needReplyPanel, bool /*clearPromptActions*/) {
  ConfigPromptPanel(true);
  if (needReplyPanel)
    DoThisAfterPrompt([self = engine::Ref<DialogueControl>(this)] {
      if (self) self->ConfigReplyPanel(true, false);
    }, 0.0f, false);
}

void DialogueControl::ConfigPromptPanel(bool active) {
  if (promptPanel->activeSelf() != active) promptPanel->SetActive(active);
}

void DialogueControl::ConfigReplyPanel(bool active, bool clearText) {
  if (replyPanel->activeSelf() != active) replyPanel->SetActive(active);
  if (clearText) replyText->SetText("");
}

std::string DialogueControl::GetReplyText() const { return replyText->text(); }

void DialogueControl::CloseDialogue() {
  ConfigPromptPanel(false);
  ConfigReplyPanel(false, true);
}

void DialogueControl::ClearPromptActions() {}

void DialogueControl::DoThisAfterPrompt(std::function<void()> /*action*/, float /*delayExecuteTime*/,
                                        bool /*clearOtherActions*/) {}
