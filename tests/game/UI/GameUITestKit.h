/*
 * Builds the UI pieces that tests press and read, and records what they raise. MakeDialog
 * assembles a complete text-entry dialog under the test canvas, connects its references and leaves
 * it inactive for the test to open. The recorders subscribe to their own channel on construction,
 * so a test hands the channel to the code under test and later reads the count or the texts.
 * Screen positions are fixed, which lets tests click by coordinates.
 */
#pragma once
// Helpers for tests of the game's UI parts: labels and buttons on the test canvas, channel
// assets that record their raises.
#include <memory>
#include <string>
#include <vector>

#include "Common/Utils/EventChannels/ScriptableObjects/StringEventChannelSO.h"
#include "Common/Utils/EventChannels/ScriptableObjects/VoidEventChannelSO.h"
#include "UI/GetUserTextInputDialog.h"
#include "engine/ui/Label.h"
#include "engine/ui/UITestScene.h"

namespace uitest {

class GameUITest : public UITestScene {
 protected:
  // The place and size are fixed, so these labels are meant for reading text, not for checking
  // layout.
  engine::Label* LabelAt(const char* name, engine::Transform* parent) {
    return Element(name, {0, 0}, {300, 50}, parent)->gameObject()->AddComponent<engine::Label>();
  }

  // A text-entry dialog with its input and message panels, inactive, under the test canvas.
  struct Dialog {
    // These three point to components that live in the scene; they become invalid once the
    // dialog's objects are destroyed.
    GetUserTextInputDialog* dialog = nullptr;
    UserTextInputPanel* panel = nullptr;
    InfoDisplayPanel* message = nullptr;
    // The three titles differ, so a test can tell from the title alone which message is shown.
    // This one has no OK caption and its flag is false, unlike the two results.
    std::shared_ptr<UI::Widgets::InfoDisplayPanelData> validating =
        std::make_shared<UI::Widgets::InfoDisplayPanelData>("检查中", "", "", false);
    std::shared_ptr<UI::Widgets::InfoDisplayPanelData> invalid =
        std::make_shared<UI::Widgets::InfoDisplayPanelData>("不合规", "", "好的", true);
    std::shared_ptr<UI::Widgets::InfoDisplayPanelData> valid =
        std::make_shared<UI::Widgets::InfoDisplayPanelData>("成功", "", "好的", true);
  };
  // Call inside an ActivationBatch. The OK button covers (100..400, 800..900) on the screen.
  void MakeDialog(Dialog& d, std::shared_ptr<StringEventChannelSO> accepted) {
    // The components are added before their references are assigned, so the surrounding batch must
    // hold activation back until the whole tree is connected.
    engine::RectTransform* root = Element("Dialog", {0, 0}, {1080, 1920});
    d.dialog = root->gameObject()->AddComponent<GetUserTextInputDialog>();

    engine::RectTransform* inputRoot = Element("InputPanel", {0, 0}, {1080, 1920}, root);
    d.panel = inputRoot->gameObject()->AddComponent<UserTextInputPanel>();
    d.panel->TextTitle = engine::Ref<engine::Label>(LabelAt("Title", inputRoot));
    d.panel->TextHint = engine::Ref<engine::Label>(LabelAt("Hint", inputRoot));
    d.panel->TextOK = engine::Ref<engine::Label>(LabelAt("OKText", inputRoot));
    d.panel->TextCost = engine::Ref<engine::Label>(LabelAt("CostText", inputRoot));
    engine::Image* field = ImageAt("Input", {100, 1000}, {800, 100}, inputRoot);
    d.panel->InputField = engine::Ref<engine::InputField>(field->gameObject()->AddComponent<engine::InputField>());
    // OK and Cost share one rectangle, so a click at (250, 850) reaches whichever of them is
    // active. Close covers (900..1000, 1700..1800).
    d.panel->OKButton = engine::Ref<engine::Button>(ButtonAt("OK", {100, 800}, {300, 100}, inputRoot));
    d.panel->CostButton = engine::Ref<engine::Button>(ButtonAt("Cost", {100, 800}, {300, 100}, inputRoot));
    d.panel->CloseButton = engine::Ref<engine::Button>(ButtonAt("Close", {900, 1700}, {100, 100}, inputRoot));

    // The message spans 300 to 700 vertically and so stays below the OK button at 800. A message
    // left open does not cover the next press.
    engine::RectTransform* msgRoot = Element("Message", {200, 300}, {600, 400}, root);
    d.message = msgRoot->gameObject()->AddComponent<InfoDisplayPanel>();
    d.message->TextTitle = engine::Ref<engine::Label>(LabelAt("MsgTitle", msgRoot));
    d.message->TextInfo = engine::Ref<engine::Label>(LabelAt("MsgInfo", msgRoot));
    d.message->TextOK = engine::Ref<engine::Label>(LabelAt("MsgOK", msgRoot));
    d.message->OKButton = engine::Ref<engine::Button>(ButtonAt("MsgOKButton", {0, 0}, {100, 50}, msgRoot));

    d.dialog->displayResult = engine::Ref<InfoDisplayPanel>(d.message);
    d.dialog->userTextInputPanel = engine::Ref<UserTextInputPanel>(d.panel);
    d.dialog->TextInputValidEvent = engine::Ref<StringEventChannelSO>(accepted);
    d.dialog->textValidatingDisplayData = engine::Ref<UI::Widgets::InfoDisplayPanelData>(d.validating);
    d.dialog->textInputInValidDisplayData = engine::Ref<UI::Widgets::InfoDisplayPanelData>(d.invalid);
    d.dialog->textInputValidDisplayData = engine::Ref<UI::Widgets::InfoDisplayPanelData>(d.valid);
    // This label hangs under the root, not under the input panel, so hiding the panel after the
    // last try leaves the count visible.
    d.dialog->RemainTriesText = engine::Ref<engine::Label>(LabelAt("RemainTries", root));
    root->gameObject()->SetActive(false);
  }

  // The handler is keyed by and captures this object's address, so the recorder must stay where it
  // was built and outlive the raises on its channel.
  struct VoidRecorder {
    std::shared_ptr<VoidEventChannelSO> channel = std::make_shared<VoidEventChannelSO>("Channel");
    int raises = 0;
    VoidRecorder() {
      channel->OnEventRaised.AddKeyed(this, [this] { ++raises; });
    }
  };
  // Keeps each raised text in order, repeats included. As above, the captured address forbids
  // copying or moving it.
  struct StringRecorder {
    std::shared_ptr<StringEventChannelSO> channel = std::make_shared<StringEventChannelSO>("Channel");
    std::vector<std::string> raised;
    StringRecorder() {
      channel->OnEventRaised.AddKeyed(this, [this](std::string s) { raised.push_back(s); });
    }
  };
};

}  // namespace uitest
