// The main scene's UI root: the screen canvas, the in-game UI with the coin counter in its top
// bar, the text-entry dialog for the knocker's name, the toasts and the UI control that switches
// the screens.
#include "scenes/main/MainSections.h"

#include <memory>

#include "Objects/Knocker/KnockerSetup.h"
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

// The dialog's two panels, in the middle of the screen (a little above it): the input panel and
// the message panel laid over it.
constexpr Vector2 kInputPanelSize{920.0f, 780.0f};
constexpr Vector2 kMessagePanelSize{820.0f, 560.0f};
constexpr Vector2 kDialogOffset{0.0f, 120.0f};
constexpr Vector2 kFieldSize{780.0f, 130.0f};
constexpr Vector2 kDialogButtonSize{420.0f, 130.0f};
constexpr Vector2 kCloseMarkSize{100.0f, 100.0f};
constexpr Color kConfirmColor{0.3f, 0.7f, 0.38f, 1.0f};

// A dark label of size at offset from the top of parent.
engine::Label* Line(engine::Scene& scene, const char* name, engine::RectTransform* parent, float top, Vector2 size, int fontSize,
                    Color color) {
  engine::RectTransform* rt = Placed(scene, name, parent, {0.5f, 1}, size, {0, -top});
  auto* label = rt->gameObject()->AddComponent<engine::Label>();
  label->fontSize = fontSize;
  label->SetColor(color);
  return label;
}

}  // namespace

GetUserTextInputDialog* BuildTextEntryDialog(MainSceneParts& parts, engine::Transform* canvas) {
  engine::Scene& scene = parts.scene;
  engine::RectTransform* root = Stretched(scene, "GetUserTextInputDialog", canvas);
  auto* dialog = root->gameObject()->AddComponent<GetUserTextInputDialog>();
  const Color text = kit::kPanelTextColor, hint = kit::kHintTextColor;

  // The input panel: title, hint, field, the remaining tries, then OK (free) or the price
  // (paid) at the bottom, and the close mark of a paid entry at its upper right.
  engine::RectTransform* input = kit::ModalPanel(scene, "UserTextInputPanel", root, {0.5f, 0.5f}, kInputPanelSize, kDialogOffset);
  auto* panel = input->gameObject()->AddComponent<UserTextInputPanel>();
  panel->TextTitle = Line(scene, "Title", input, 50, {760, 100}, kit::kTitleFontSize, text);
  panel->TextHint = Line(scene, "Hint", input, 160, {760, 70}, kit::kTextFontSize, hint);
  panel->InputField = kit::InputFieldOn(scene, Placed(scene, "InputField", input, {0.5f, 1}, kFieldSize, {0, -260}), kit::kTextFontSize + 4);
  dialog->RemainTriesText = Line(scene, "RemainTries", input, 410, {760, 60}, kit::kTextFontSize - 4, hint);
  const Vector2 buttonPlace{0, 60};
  panel->OKButton = ButtonWithText(scene, Placed(scene, "OKButton", input, {0.5f, 0}, kDialogButtonSize, buttonPlace), kConfirmColor, "");
  panel->TextOK = panel->OKButton->gameObject()->GetComponentInChildren<engine::Label>();
  // The price and the word for coins on the cost button: "10 金币".
  engine::RectTransform* costRect = Placed(scene, "CostButton", input, {0.5f, 0}, kDialogButtonSize, buttonPlace);
  panel->CostButton = ButtonWithText(scene, costRect, kConfirmColor, "金币");
  engine::Label* coinsWord = panel->CostButton->gameObject()->GetComponentInChildren<engine::Label>();
  static_cast<engine::RectTransform*>(coinsWord->transform())->SetAnchors({0.52f, 0}, {1, 1});
  coinsWord->alignment = engine::TextAnchor::MiddleLeft;
  engine::Label* price = TextOn(scene, costRect, "Price", "", kButtonFontSize);
  static_cast<engine::RectTransform*>(price->transform())->SetAnchors({0, 0}, {0.48f, 1});
  price->alignment = engine::TextAnchor::MiddleRight;
  price->outlineColor = coinsWord->outlineColor;
  price->outlineWidth = coinsWord->outlineWidth;
  panel->TextCost = price;
  panel->CloseButton =
      ButtonWithText(scene, Placed(scene, "CloseButton", input, {1, 1}, kCloseMarkSize, {-20, -20}), kit::kCloseButtonColor, "×");

  // The message panel over it: title, message, OK.
  engine::RectTransform* messageRoot = kit::ModalPanel(scene, "InfoDisplayPanel", root, {0.5f, 0.5f}, kMessagePanelSize, kDialogOffset);
  auto* message = messageRoot->gameObject()->AddComponent<InfoDisplayPanel>();
  message->TextTitle = Line(scene, "Title", messageRoot, 50, {720, 100}, kit::kTitleFontSize, text);
  message->TextInfo = Line(scene, "Info", messageRoot, 170, {720, 180}, kit::kTextFontSize, text);
  message->OKButton = ButtonWithText(scene, Placed(scene, "OKButton", messageRoot, {0.5f, 0}, kDialogButtonSize, buttonPlace),
                                     kConfirmColor, "");
  message->TextOK = message->OKButton->gameObject()->GetComponentInChildren<engine::Label>();
  parts.closeControls.insert(parts.closeControls.end(), {panel->CloseButton.Get(), message->OKButton.Get()});

  auto& channels = MainChannels::Get();
  using UI::Widgets::InfoDisplayPanelData;
  dialog->displayResult = message;
  dialog->userTextInputPanel = panel;
  dialog->TextInputValidEvent = channels.KnockerNameChannel;
  // Opened without data, and after every rejection: the knocker's own name entry.
  dialog->DefaultData_UserTextInput = std::make_shared<UserTextInputPanelSetupData>(Load<KnockerSetup>(kKnockerSetup).nameDialog);
  dialog->textValidatingDisplayData = parts.Own(std::make_shared<InfoDisplayPanelData>("检查中", "正在检查输入的内容...", "", false));
  dialog->textInputInValidDisplayData =
      parts.Own(std::make_shared<InfoDisplayPanelData>("不合规", "没有通过检查，换一个试试吧", "好的", true));
  dialog->textInputValidDisplayData = parts.Own(std::make_shared<InfoDisplayPanelData>("成功", "输入的内容已接受", "好的", true));
  root->gameObject()->SetActive(false);
  return dialog;
}

void BuildUIRoot(MainSceneParts& parts) {
  engine::Scene& scene = parts.scene;
  parts.canvas = kit::BuildScreenCanvas(scene, parts.uiCamera);
  engine::GameObject* canvasObject = parts.canvas->gameObject();

  parts.inGameUI = Stretched(scene, "InGameUI", canvasObject->transform());

  engine::RectTransform* counter = Placed(scene, "CoinCount", parts.inGameUI, {0, 1}, kCoinCounterSize, {kMargin, -kMargin});
  parts.coinCounter = kit::BuildCoinCounter(scene, counter);

  parts.nameDialog = BuildTextEntryDialog(parts, canvasObject->transform());

  parts.textSpawner = kit::BuildToasts(scene, static_cast<engine::RectTransform*>(canvasObject->transform()));

  parts.uiControl = scene.CreateGameObject("UIControl")->AddComponent<UIControl>();
  parts.uiControl->SetUICamera(parts.uiCamera);
  parts.uiControl->CoinCountUI = kit::CoinMark(parts.coinCounter);  // coins fly to the counter's coin
  parts.uiControl->goldCountPanel = parts.coinCounter;
  parts.uiControl->InGameUI = parts.inGameUI->gameObject();
  parts.uiControl->GetUserTextInputDialog = parts.nameDialog->gameObject();
}

}  // namespace scenes::main
