/*
 * Pointer presses and moves are turned by Follow into a value inside the unit circle, which
 * SetValue stores and shows on the handle. Release, cancel and disable go through SetValue with
 * zero. The event is raised separately, once per LateUpdate, so several moves in a frame report
 * just the last value.
 */
#include "engine/ui/OnScreenStick.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

void OnScreenStick::OnPointerDown(const PointerEventData& e) {
  Selectable::OnPointerDown(e);
  // The base handler runs first, since it settles whether the press counts.
  if (isPressed()) Follow(e.position);
}

void OnScreenStick::OnPointerMove(const PointerEventData& e) {
  if (isPressed()) Follow(e.position);
}

void OnScreenStick::OnPointerUp(const PointerEventData& e) {
  Selectable::OnPointerUp(e);
  SetValue(Vector2::Zero());
}

void OnScreenStick::OnPointerCancel() {
  Selectable::OnPointerCancel();
  SetValue(Vector2::Zero());
}

void OnScreenStick::OnDisable() {
  Selectable::OnDisable();
  SetValue(Vector2::Zero());
}

void OnScreenStick::LateUpdate() {
  onValue.InvokeGuarded([this] { return "Stick value of " + Describe(); }, _value);
}

void OnScreenStick::Follow(Vector2 screenPosition) {
  RectTransform* rt = rectTransform();
  Canvas* canvas = rt ? gameObject()->GetComponentInParent<Canvas>() : nullptr;
  if (!canvas) return;
  Vector3 corners[4];
  rt->GetWorldCorners(corners);
  const Vector3 low = canvas->rootCanvas()->WorldToScreen(corners[0]);
  // Corners 0 and 2 are opposite, lower-left and upper-right, which is enough for the centre and
  // the width.
  const Vector3 high = canvas->rootCanvas()->WorldToScreen(corners[2]);
  const float radius = (high.x - low.x) * 0.5f;
  // Written as a negation so that NaN is rejected along with zero and negative widths; the last
  // value is then kept.
  if (!(radius > 0.0f)) return;
  const Vector2 centre{(low.x + high.x) * 0.5f, (low.y + high.y) * 0.5f};
  // With a radius of 100 pixels, a finger 50 to the right gives 0.5, and one 150 to the right is
  // cut to 1.
  SetValue(Vector2::ClampMagnitude((screenPosition - centre) / radius, 1.0f));
}

void OnScreenStick::SetValue(Vector2 value) {
  _value = value;
  if (handle) {
    RectTransform* rt = rectTransform();
    // Half the width in the element's own units, not screen pixels, so a value of length 1 puts
    // the handle that far from the centre.
    const float reach = rt ? rt->rect().width * 0.5f : 0.0f;
    handle->SetAnchoredPosition(value * reach);
  }
}

}  // namespace engine
