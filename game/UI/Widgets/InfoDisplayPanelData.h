#pragma once
// InfoDisplayPanelData: the texts that fill a message panel and whether it shows its OK button.
// Authored as assets, or made at run time and filled with Set.
#include <string>

#include "engine/core/Object.h"

namespace UI::Widgets {

class InfoDisplayPanelData : public engine::Asset {
 public:
  InfoDisplayPanelData() : engine::Asset("InfoDisplayPanelData") {}
  InfoDisplayPanelData(std::string title, std::string info, std::string ok, bool needOkButton)
      : InfoDisplayPanelData() {
    Set(std::move(title), std::move(info), std::move(ok), needOkButton);
  }

  void Set(std::string titleText_, std::string infoText_, std::string okText_, bool needOkButton) {
    titleText = std::move(titleText_);
    infoText = std::move(infoText_);
    okText = std::move(okText_);
    needOKButton = needOkButton;
  }

  std::string titleText;
  std::string infoText;
  std::string okText;
  bool needOKButton = false;
};

}  // namespace UI::Widgets
