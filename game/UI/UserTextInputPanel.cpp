/*
 * Switches between free and paid text entry and routes the typed text to the confirm delegates.
 * Setup chooses the buttons and stores the cost, which disabling resets, so Setup is needed again
 * before the next paid entry.
 */
#include "UI/UserTextInputPanel.h"

#include <algorithm>
#include <string>

#include "UserData/MyPlayerDataManager.h"
#include "engine/core/GameObject.h"

void UserTextInputPanel::Setup(const UserTextInputPanelSetupData& setupData) {
  TextTitle->SetText(setupData.titleText);
  TextHint->SetText(setupData.hintText);
  InputField->SetText(setupData.defaultInput);
  TextOK->SetText(setupData.okText);
  _needCost = setupData.needCost;
  _cost = setupData.cost;
  OKButton->gameObject()->SetActive(!setupData.needCost);
  CostButton->gameObject()->SetActive(setupData.needCost);
  CloseButton->gameObject()->SetActive(setupData.needCost);
  TextCost->SetText(std::to_string(setupData.cost));
}

void UserTextInputPanel::OnEnable() {
  CloseButton->onClick.AddListener(this, [this] { gameObject()->SetActive(false); });
  CostButton->onClick.AddListener(this, [this] { OnCostButtonPressed(); });
  OKButton->onClick.AddListener(this, [this] { OnOkButtonPressed(); });
}

void UserTextInputPanel::OnDisable() {
  TextTitle->SetText("");
  TextHint->SetText("");
  InputField->SetText("");
  TextOK->SetText("");
  _needCost = false;
  _cost = 0;
  CloseButton->onClick.RemoveAllListeners();
  CostButton->onClick.RemoveAllListeners();
  OKButton->onClick.RemoveAllListeners();
}

void UserTextInputPanel::OnOkButtonPressed() { OnConfirmButtonPressedValid.Invoke(InputField->text()); }

void UserTextInputPanel::OnCostButtonPressed() {
  const std::string text = InputField->text();
  std::string withoutSpaces = text;
  // Spaces are stripped from a copy used only for the emptiness test; " a b " is confirmed with
  // its spaces intact.
  std::erase(withoutSpaces, ' ');
  if (withoutSpaces.empty()) return;
  // Costs are passed as negative coin changes: a cost of 50 is checked and raised as -50.
  if (!UserData::MyPlayerDataManager::Instance()->IsCoinChangeValid(-_cost)) {
    OnConfirmButtonPressedInValid.Invoke(text);
    return;
  }
  if (PayOffCostEvent) PayOffCostEvent->RaiseEvent(-_cost);
  _paidCost = _cost;
  OnConfirmButtonPressedValid.Invoke(text);
  // Clears an amount the handler did not take, so a later free confirmation reports 0.
  _paidCost = 0;
}

int UserTextInputPanel::TakePaidCost() {
  const int paid = _paidCost;
  _paidCost = 0;
  return paid;
}
