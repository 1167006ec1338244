/*
 * Takes a text from the input panel through judgement to an accepted or rejected outcome. Show
 * prepares both panels and hooks the confirm handler; each confirmation then starts a detached
 * coroutine that waits for the validator and ends in OnRejected, OnAccepted or, on failure, a
 * refund of what was paid. triedNum carries the number of rejections in a row from one
 * confirmation to the next, across reopenings too.
 */
#include "UI/GetUserTextInputDialog.h"

#include <algorithm>
#include <exception>

#include "UserData/MyPlayerDataManager.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void GetUserTextInputDialog::Show(std::shared_ptr<UserTextInputPanelSetupData> data) {
  if (!data) data = DefaultData_UserTextInput;
  userTextInputPanel->Setup(*data);
  displayResult->Setup(textValidatingDisplayData);
  // One handler, whatever opened the dialog before: each press is handled once.
  userTextInputPanel->OnConfirmButtonPressedValid.Clear();
  userTextInputPanel->OnConfirmButtonPressedValid.Add<&GetUserTextInputDialog::OnUserTextInputConfirmed>(this);
  // No rejection pending: no remaining-tries line (never a count of 0 on a fresh opening).
  if (triedNum == 0 && RemainTriesText) RemainTriesText->gameObject()->SetActive(false);
  userTextInputPanel->gameObject()->SetActive(true);
  displayResult->gameObject()->SetActive(false);
  gameObject()->SetActive(true);
}

void GetUserTextInputDialog::OnUserTextInputConfirmed(std::string text) {
  // Taken at the press, so the routine carries the cost of this confirmation even if the panel or
  // dialog is gone when it is refunded.
  const int paidCost = userTextInputPanel ? userTextInputPanel->TakePaidCost() : 0;
  _OnUserTextInputConfirmed(engine::Ref<GetUserTextInputDialog>(this), std::move(text), paidCost);
}

engine::Task<void> GetUserTextInputDialog::_OnUserTextInputConfirmed(engine::Ref<GetUserTextInputDialog> self,
                                                                     std::string text, int paidCost) {
  std::erase(text, ' ');
  if (text.empty()) co_return;
  self->displayResult->Setup(self->textValidatingDisplayData);
  self->displayResult->gameObject()->SetActive(true);

  std::shared_ptr<TextValidateResult> result;
  std::string failure;
  try {
    // The call sits inside the try as well as the await, so a validator that throws before
    // returning a task is handled like a faulted one.
    engine::Task<std::shared_ptr<TextValidateResult>> validation = self->textValidator->ValidateTextInput(text);
    result = co_await validation;
  } catch (...) {
    failure = engine::DescribeException(std::current_exception());
  }
  // This branch uses no member of the dialog, so it can come before the check on self: coins go
  // back even when the dialog has gone.
  if (!failure.empty() || !result) {
    if (result == nullptr && failure.empty()) failure = "the validator gave no result";
    engine::Log::Error("GetUserTextInputDialog: text validation failed: " + failure);
    if (paidCost > 0) RefundPaidCost(paidCost);
    co_return;
  }
  // The dialog may have gone while the validator worked.
  if (!self) co_return;
  if (result->errCode() != 0) self->OnRejected();
  else self->OnAccepted(text);
}

void GetUserTextInputDialog::RefundPaidCost(int paidCost) {
  UserData::MyPlayerDataManager* manager = UserData::MyPlayerDataManager::Instance();
  if (!manager) return;
  manager->RefundCoins(paidCost);
  engine::Log::Info("GetUserTextInputDialog: the text was not judged; " + std::to_string(paidCost) + " coins given back");
}

void GetUserTextInputDialog::OnRejected() {
  displayResult->Setup(textInputInValidDisplayData);
  userTextInputPanel->Setup(*DefaultData_UserTextInput);
  RemainTriesText->gameObject()->SetActive(true);
  // With MaxTries 3 the line shows 2, 1 and then 0; the third rejection brings triedNum to 3,
  // which hides the input panel and resets the count for the next opening.
  RemainTriesText->SetText(RemainTriesTextPrefix + std::to_string(MaxTries - triedNum - 1));
  triedNum += 1;
  userTextInputPanel->gameObject()->SetActive(triedNum < MaxTries);
  if (triedNum == MaxTries) triedNum = 0;
}

void GetUserTextInputDialog::OnAccepted(const std::string& text) {
  triedNum = 0;
  RemainTriesText->gameObject()->SetActive(false);
  displayResult->Setup(textInputValidDisplayData);
  if (TextInputValidEvent) TextInputValidEvent->RaiseEvent(text);
  userTextInputPanel->gameObject()->SetActive(false);
}
