#pragma once
// UserTextInputPanel: the input half of the text-entry dialog: title, hint, an input field and
// either an OK button (free entry) or a cost button with a close button (paid entry).
//
// While enabled its three buttons are bound (close hides the panel, OK confirms, cost pays and
// confirms); disabling it blanks its texts (the price stays), forgets the cost and removes the
// handlers it added. A confirmation calls OnConfirmButtonPressedValid with the typed text.
//
// The paid entry: a text that is empty once its spaces (U+0020) are removed takes nothing and
// confirms nothing. Otherwise, when the player can afford the cost, minus the cost is raised on
// PayOffCostEvent (the wallet takes the coins) and the text is confirmed; during that call
// TakePaidCost gives the confirm handler the amount paid for it. When the player cannot
// afford it, OnConfirmButtonPressedInValid gets the text and nothing is paid.
#include <string>

#include "Common/Utils/EventChannels/ScriptableObjects/IntEventChannelSO.h"
#include "Common/Utils/UserTextInputPanelSetupData.h"
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"

class UserTextInputPanel : public engine::Component {
 public:
  engine::Ref<engine::Label> TextTitle;
  engine::Ref<engine::Label> TextHint;
  engine::Ref<engine::Label> TextOK;
  engine::Ref<engine::Label> TextCost;
  engine::Ref<engine::InputField> InputField;
  engine::Ref<engine::Button> CloseButton;
  engine::Ref<engine::Button> OKButton;
  engine::Ref<engine::Button> CostButton;
  engine::Delegate<std::string> OnConfirmButtonPressedValid;
  engine::Delegate<std::string> OnConfirmButtonPressedInValid;
  engine::Ref<IntEventChannelSO> PayOffCostEvent;

  bool needCost() const { return _needCost; }
  int cost() const { return _cost; }

  // Fills the panel (does not show it).
  void Setup(const UserTextInputPanelSetupData& setupData);
  void OnOkButtonPressed();
  // Pays the cost and confirms (the paid entry).
  void OnCostButtonPressed();
  // The coins paid for the confirmation in progress (0 for a free one); the first call takes
  // them, later calls give 0.
  int TakePaidCost();

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool _needCost = false;
  int _cost = 0;
  int _paidCost = 0;
};
