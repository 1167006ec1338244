#pragma once
// UserTextInputPanel: the input half of the text-entry dialog: title, hint, an input field and
// either an OK button (free entry) or a cost button with a close button (paid entry).
//
// While enabled its three buttons are bound (close hides the panel, OK confirms, cost pays and
// confirms); disabling it blanks its texts (the price stays), forgets the cost and removes the
// handlers it added. A confirmation calls OnConfirmButtonPressedValid with the typed text.
#include <string>

#include "Common/Utils/EventChannels/ScriptableObjects/IntEventChannelSO.h"
#include "UI/UserTextInputPanelSetupData.h"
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

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool _needCost = false;
  int _cost = 0;
};
