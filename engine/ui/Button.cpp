#include "engine/ui/Button.h"

#include "engine/core/Errors.h"

namespace engine {

void Button::OnPointerClick(const PointerEventData&) { Press(); }

void Button::Press() {
  if (!IsInteractable()) return;
  CatchAndLog("Button click of " + Describe(), [this] { onClick.Invoke(); });
}

}  // namespace engine
