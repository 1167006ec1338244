/*
 * Keeps a single held flag that pairs presses with releases. Pointer up, cancel, disabling and
 * loss of interactability all end in Release, which does nothing unless a press is open, so these
 * paths may overlap freely.
 */
#include "engine/ui/HoldButton.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

void HoldButton::OnPointerDown(const PointerEventData& e) {
  Selectable::OnPointerDown(e);
  // A second pointer going down during a hold must not raise another press.
  if (!IsInteractable() || _held) return;
  _held = true;
  onPress.InvokeGuarded([this] { return "Button press of " + Describe(); });
}

void HoldButton::OnPointerUp(const PointerEventData& e) {
  Selectable::OnPointerUp(e);
  Release();
}

void HoldButton::OnPointerCancel() {
  Selectable::OnPointerCancel();
  Release();
}

void HoldButton::OnDisable() {
  Selectable::OnDisable();
  const Engine* engine = Engine::TryInstance();
  if (engine && (engine->IsUnloadingScene() || engine->IsQuitting())) {
    // The hold is dropped without an event, so no listener runs during teardown.
    _held = false;
    return;
  }
  Release();
}

void HoldButton::OnInteractableChanged() {
  if (!interactable()) Release();
}

void HoldButton::Update() {
  if (_held) onHold.InvokeGuarded([this] { return "Button hold of " + Describe(); });
}

void HoldButton::Release() {
  if (!_held) return;
  // Cleared before the event, so a listener that disables the button does not cause a second
  // release.
  _held = false;
  onRelease.InvokeGuarded([this] { return "Button release of " + Describe(); });
}

}  // namespace engine
