// The main scene's UI root: the screen canvas, the in-game UI, the coin counter, the text-entry
// dialog for the knocker's name, the toasts and the UI control that switches the screens.
#include "scenes/main/MainSections.h"

#include <memory>

#include "UI/UserTextInputPanel.h"
#include "UI/Widgets/InfoDisplayPanel.h"
#include "UI/Widgets/InfoDisplayPanelData.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "scenes/MainChannels.h"

namespace scenes::main {
namespace {

// The coin counter's place in the in-game UI.
constexpr Vector2 kCoinCounterCorner{60.0f, -60.0f};  // from the top-left corner

}  // namespace

// Builds two panels of the same size at the same centre under one stretched root, an input form
// and a message box, and hands both to the dialog component on that root. The finished dialog is
// returned inactive.
GetUserTextInputDialog* BuildTextEntryDialog(MainSceneParts& parts, engine::Transform* canvas) {
  engine::Scene& scene = parts.scene;
  engine::RectTransform* root = Stretched(scene, "GetUserTextInputDialog", canvas);
  auto* dialog = root->gameObject()->AddComponent<GetUserTextInputDialog>();

  // The rows are 760 wide in a 900 wide panel, so a centred row leaves 70 free on each side. Their
  // anchor heights run from the title at 0.85 through 0.68, 0.5 and 0.35 down to the buttons at
  // 0.18, so a new row has to fit between two of these.
  constexpr Vector2 kPanelSize{900.0f, 700.0f};
  constexpr Vector2 kFieldSize{760.0f, 120.0f};
  constexpr Vector2 kOkSize{320.0f, 130.0f};
  constexpr Vector2 kCloseSize{100.0f, 100.0f};
  constexpr Vector2 kCentre{0.5f, 0.5f};
  constexpr int kTitleFontSize = 60;
  constexpr int kTextFontSize = 44;

  engine::RectTransform* input = Placed(scene, "UserTextInputPanel", root, kCentre, kPanelSize, {0, 0});
  input->gameObject()->AddComponent<engine::Image>()->SetColor(kPanelColor);
  auto* panel = input->gameObject()->AddComponent<UserTextInputPanel>();
  panel->TextTitle = Placed(scene, "Title", input, {0.5f, 0.85f}, {760, 100}, {0, 0})->gameObject()->AddComponent<engine::Label>();
  panel->TextTitle->fontSize = kTitleFontSize;
  panel->TextHint = Placed(scene, "Hint", input, {0.5f, 0.68f}, {760, 80}, {0, 0})->gameObject()->AddComponent<engine::Label>();
  panel->TextHint->fontSize = kTextFontSize;
  engine::RectTransform* field = Placed(scene, "InputField", input, {0.5f, 0.5f}, kFieldSize, {0, 0});
  field->gameObject()->AddComponent<engine::Image>();
  panel->InputField = field->gameObject()->AddComponent<engine::InputField>();
  // The typed text is drawn by a label of its own below the field, so the input component has to
  // be given that label.
  panel->InputField->textComponent = TextOn(scene, field, "Text", "", kTextFontSize);
  // The OK and cost buttons share one anchor and size, so they lie on top of each other. Both
  // captions start empty and are reached later through TextOK and TextCost.
  panel->OKButton = ButtonWithText(scene, Placed(scene, "OKButton", input, {0.5f, 0.18f}, kOkSize, {0, 0}), kKnockButtonColor, "");
  // ButtonWithText hands back the button, so its caption is looked up among the children once the
  // button exists.
  panel->TextOK = panel->OKButton->gameObject()->GetComponentInChildren<engine::Label>();
  panel->CostButton = ButtonWithText(scene, Placed(scene, "CostButton", input, {0.5f, 0.18f}, kOkSize, {0, 0}), kKnockButtonColor, "");
  panel->TextCost = panel->CostButton->gameObject()->GetComponentInChildren<engine::Label>();
  panel->CloseButton = ButtonWithText(scene, Placed(scene, "CloseButton", input, {1, 1}, kCloseSize, {0, 0}), kPanelColor, "X");

  engine::RectTransform* messageRoot = Placed(scene, "InfoDisplayPanel", root, kCentre, kPanelSize, {0, 0});
  messageRoot->gameObject()->AddComponent<engine::Image>()->SetColor(kPanelColor);
  auto* message = messageRoot->gameObject()->AddComponent<InfoDisplayPanel>();
  message->TextTitle = Placed(scene, "Title", messageRoot, {0.5f, 0.8f}, {760, 100}, {0, 0})->gameObject()->AddComponent<engine::Label>();
  message->TextInfo = Placed(scene, "Info", messageRoot, {0.5f, 0.5f}, {760, 200}, {0, 0})->gameObject()->AddComponent<engine::Label>();
  message->OKButton = ButtonWithText(scene, Placed(scene, "OKButton", messageRoot, {0.5f, 0.18f}, kOkSize, {0, 0}), kKnockButtonColor, "");
  message->TextOK = message->OKButton->gameObject()->GetComponentInChildren<engine::Label>();

  auto& channels = MainChannels::Get();
  using UI::Widgets::InfoDisplayPanelData;
  // Wired after both panels have their parts, so the dialog never refers to a half-built panel.
  dialog->displayResult = message;
  dialog->userTextInputPanel = panel;
  // The accepted name goes out on the shared channel, so the dialog needs no pointer to whoever
  // uses the name.
  dialog->TextInputValidEvent = channels.KnockerNameChannel;
  // The checking message has an empty last text and false, while the two results pass a caption
  // and true.
  dialog->textValidatingDisplayData = parts.Own(std::make_shared<InfoDisplayPanelData>("检查中", "正在检查输入的内容...", "", false));
  dialog->textInputInValidDisplayData = parts.Own(std::make_shared<InfoDisplayPanelData>("不合规", "输入的内容不合规，请重新输入", "好的", true));
  dialog->textInputValidDisplayData = parts.Own(std::make_shared<InfoDisplayPanelData>("成功", "输入的内容已接受", "好的", true));
  // The label belongs to the dialog component but sits in the input panel, between the field at
  // 0.5 and the buttons at 0.18.
  dialog->RemainTriesText = Placed(scene, "RemainTries", input, {0.5f, 0.35f}, {760, 60}, {0, 0})->gameObject()->AddComponent<engine::Label>();
  // Switched off last, when every child and reference is in place.
  root->gameObject()->SetActive(false);
  return dialog;
}

// Needs parts.scene and parts.uiCamera to be set already, and fills in the UI members of parts.
// The canvas comes first because the rest hangs below it, and the UI control last because it takes
// pointers to what was built before.
void BuildUIRoot(MainSceneParts& parts) {
  engine::Scene& scene = parts.scene;
  parts.canvas = kit::BuildScreenCanvas(scene, parts.uiCamera);
  engine::GameObject* canvasObject = parts.canvas->gameObject();

  parts.inGameUI = Stretched(scene, "InGameUI", canvasObject->transform());

  // Anchor {0, 1} is the top-left corner, so the offset {60, -60} moves the counter 60 to the
  // right and 60 down.
  engine::RectTransform* counter = Placed(scene, "CoinCount", parts.inGameUI, {0, 1}, kCoinCounterSize, kCoinCounterCorner);
  counter->gameObject()->AddComponent<engine::Image>()->SetColor(kPanelColor);
  parts.coinCounter = counter->gameObject()->AddComponent<ResourceCountPanel>();
  // The label is assigned before the counter starts following the coin total, so an update finds
  // something to write to.
  parts.coinCounter->countText = TextOn(scene, counter, "Count", "0", kButtonFontSize);
  kit::FollowCoinTotal(parts.coinCounter);  // every change of the coins shows at once

  parts.nameDialog = BuildTextEntryDialog(parts, canvasObject->transform());

  // The cast is unchecked and relies on the canvas object's transform being a RectTransform.
  parts.textSpawner = kit::BuildToasts(scene, static_cast<engine::RectTransform*>(canvasObject->transform()));

  // The control gets an object of its own outside the canvas, so switching off a screen does not
  // switch off the control as well.
  parts.uiControl = scene.CreateGameObject("UIControl")->AddComponent<UIControl>();
  parts.uiControl->SetUICamera(parts.uiCamera);
  parts.uiControl->CoinCountUI = counter;
  parts.uiControl->goldCountPanel = parts.coinCounter;
  parts.uiControl->InGameUI = parts.inGameUI->gameObject();
  parts.uiControl->GetUserTextInputDialog = parts.nameDialog->gameObject();
}

}  // namespace scenes::main
