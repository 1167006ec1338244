#pragma once
// UserTextInputPanelSetupData: how the text-entry panel opens (title, hint, the text the input
// starts with, the OK caption) and whether the entry is paid (cost and close buttons instead
// of the OK button) and for how many coins.
#include <string>

class UserTextInputPanelSetupData {
 public:
  UserTextInputPanelSetupData() = default;
  UserTextInputPanelSetupData(std::string titleText_, std::string hintText_, std::string defaultInput_,
                              std::string okText_, bool needCost_, int cost_)
      : titleText(std::move(titleText_)),
        hintText(std::move(hintText_)),
        defaultInput(std::move(defaultInput_)),
        okText(std::move(okText_)),
        needCost(needCost_),
        cost(cost_) {}

  template <class V>
  void Fields(V& v) {
    v.Public("titleText", titleText);
    v.Public("hintText", hintText);
    v.Public("defaultInput", defaultInput);
    v.Public("okText", okText);
    v.Public("needCost", needCost);
    v.Public("cost", cost);
  }

  std::string titleText;
  std::string hintText;
  std::string defaultInput;
  std::string okText;
  bool needCost = false;
  int cost = 0;
};
