#pragma once
// EscapeKeyCloser: the Escape key closes what is open on top. Each frame in which Escape goes
// down, of the close controls it holds (the close buttons of the screens, the dialogs' close
// marks, the messages' OK buttons, the buy panel's cancel) it presses the one shown on top: of
// those active and interactable, the one the UI drew last. With none shown, Escape does nothing.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace UI {

class EscapeKeyCloser : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Button>> closeControls;

  void Update() override;
  // The close control shown on top now, or null.
  engine::Button* TopControl() const;
};

}  // namespace UI
