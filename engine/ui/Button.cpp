/*
 * Routes a pointer click and a press made from code through one interactable check, then raises
 * the click event.
 */
#include "engine/ui/Button.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"

namespace engine {

void Button::OnPointerClick(const PointerEventData&) { Press(); }

void Button::Press() {
  if (!IsInteractable()) return;
  onClick.InvokeGuarded([this] { return "Button click of " + Describe(); });
}

}  // namespace engine
