#pragma once
// GetUserTextInputDialog: the dialog in which the player types a short text that a validator
// must accept. It drives an input panel and a message panel (validating / rejected / accepted).
//
// A confirmed text loses its spaces (U+0020 only), is judged by textValidator, and when
// accepted is raised on TextInputValidEvent. MaxTries rejections in a row close the input
// panel; the remaining-tries line counts down. Opening the dialog with no rejection pending
// (triedNum 0) hides that line. A validator that throws or whose task faults is logged with
// its cause; the validating message stays and no try is counted, and coins paid for that
// confirmation are given back (a refund, not counted as collected). A rejected text keeps its
// cost.
#include <memory>
#include <string>

#include "Common/Utils/EventChannels/ScriptableObjects/StringEventChannelSO.h"
#include "Common/Utils/TextValidator.h"
#include "Common/Utils/UserTextInputPanelSetupData.h"
#include "UI/UserTextInputPanel.h"
#include "UI/Widgets/InfoDisplayPanel.h"
#include "UI/Widgets/InfoDisplayPanelData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Label.h"

class GetUserTextInputDialog : public engine::Component {
 public:
  engine::Ref<InfoDisplayPanel> displayResult;
  engine::Ref<UserTextInputPanel> userTextInputPanel;
  engine::Ref<StringEventChannelSO> TextInputValidEvent;
  std::shared_ptr<UserTextInputPanelSetupData> DefaultData_UserTextInput =
      std::make_shared<UserTextInputPanelSetupData>();
  engine::Ref<UI::Widgets::InfoDisplayPanelData> textValidatingDisplayData;
  engine::Ref<UI::Widgets::InfoDisplayPanelData> textInputInValidDisplayData;
  engine::Ref<UI::Widgets::InfoDisplayPanelData> textInputValidDisplayData;
  std::string RemainTriesTextPrefix = "剩余尝试次数：";
  engine::Ref<engine::Label> RemainTriesText;
  engine::Ref<TextValidator> textValidator;
  int MaxTries = 3;
  int triedNum = 0;

  // Opens the dialog with data, or with DefaultData_UserTextInput when data is null.
  void Show(std::shared_ptr<UserTextInputPanelSetupData> data);
  void Show() { Show(nullptr); }

  // The input panel's confirm handler: starts the confirm routine and returns.
  void OnUserTextInputConfirmed(std::string text);

 private:
  // Runs on its own (nobody awaits it); parameters by value.
  static engine::Task<void> _OnUserTextInputConfirmed(engine::Ref<GetUserTextInputDialog> self, std::string text,
                                                      int paidCost);
  static void RefundPaidCost(int paidCost);
  void OnRejected();
  void OnAccepted(const std::string& text);
};
