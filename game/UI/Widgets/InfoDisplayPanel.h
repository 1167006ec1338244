#pragma once
// InfoDisplayPanel: a message panel (title, text, optional OK button that closes it), filled
// from an InfoDisplayPanelData. Setup fills it without showing it; callers show the panel's
// object themselves.
#include "UI/Widgets/InfoDisplayPanelData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

class InfoDisplayPanel : public engine::Component {
 public:
  engine::Ref<engine::Label> TextTitle;
  engine::Ref<engine::Label> TextInfo;
  engine::Ref<engine::Label> TextOK;
  engine::Ref<engine::Button> OKButton;

  // Refills the panel; the OK button keeps exactly one closing handler however often it is
  // filled (handlers the scene bound stay).
  void Setup(engine::Ref<UI::Widgets::InfoDisplayPanelData> setupData);
};
