/*
 * Copies one data record into the panel's labels and rewires its OK button, whose click
 * deactivates the panel's own object.
 */
#include "UI/Widgets/InfoDisplayPanel.h"

#include "engine/core/GameObject.h"

void InfoDisplayPanel::Setup(engine::Ref<UI::Widgets::InfoDisplayPanelData> setupData) {
  OKButton->onClick.RemoveAllListeners();
  TextTitle->SetText(setupData->titleText);
  TextInfo->SetText(setupData->infoText);
  TextOK->SetText(setupData->okText);
  OKButton->gameObject()->SetActive(setupData->needOKButton);
  OKButton->onClick.AddListener(this, [this] { gameObject()->SetActive(false); });
}
