/*
 * Tracks whether a control is interactable and pressed, and derives its tint from those two flags,
 * with disabled winning over pressed.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Selectable::rectTransform() const { return RectTransform::Of(transform()); }

void Selectable::Awake() {
  if (!targetGraphic.WasSet())
    if (auto* g = gameObject()->GetComponent<Graphic>()) targetGraphic = Ref<Graphic>(g);
}

void Selectable::SetInteractable(bool value) {
  if (_interactable == value) return;
  _interactable = value;
  // Dropped before the hook runs, so an override of OnInteractableChanged already sees the control
  // released.
  if (!value) _pressed = false;
  OnInteractableChanged();
}

Color Selectable::CurrentTint() const {
  if (!_interactable) return colors.disabledColor;
  if (_pressed) return colors.pressedColor;
  return colors.normalColor;
}

void Selectable::OnPointerDown(const PointerEventData&) {
  if (_interactable) _pressed = true;
}

void Selectable::OnPointerUp(const PointerEventData&) { _pressed = false; }

// A press held while the control is disabled must not still show once it is enabled again.
void Selectable::OnDisable() { _pressed = false; }

}  // namespace engine
