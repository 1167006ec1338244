/*
 * Every change of _isOn goes through Set, which asks the group for permission, stores the value,
 * updates the graphic, lets the group turn the others off and then raises the event. _registered
 * says whether the group currently lists this toggle; while it is false, Set ignores the group.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::Awake() {
  Selectable::Awake();
  ShowGraphic();
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.Get()) g->SetEnabled(_isOn);
}

void Toggle::Set(bool value, bool sendCallback) {
  if (_isOn == value) return;
  ToggleGroup* g = _registered ? _group.Get() : nullptr;
  // The last toggle on in a group that keeps one on stays on.
  if (!value && g && !g->allowSwitchOff && !g->AnyOtherOn(this)) return;
  // Stored before the group is notified: as the others are turned off, each asks AnyOtherOn and
  // must find this one on, or the keep-one-on rule would hold it on.
  _isOn = value;
  ShowGraphic();
  if (_isOn && g) g->NotifyToggleOn(this, sendCallback);
  if (sendCallback) onValueChanged.InvokeGuarded([this] { return "Toggle value change of " + Describe(); }, _isOn);
}

void Toggle::SetIsOn(bool value) { Set(value, true); }
void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

void Toggle::SetGroup(ToggleGroup* group) {
  // The old group must be left while _group still refers to it.
  if (ToggleGroup* old = _registered ? _group.Get() : nullptr) old->UnregisterToggle(this);
  _registered = false;
  _group = Ref<ToggleGroup>(group);
  if (group && isActiveAndEnabled()) {
    group->RegisterToggle(this);
    _registered = true;
    if (_isOn) group->NotifyToggleOn(this, true);
  }
}

void Toggle::OnEnable() {
  ToggleGroup* g = _group.Get();
  if (g && !_registered) {
    g->RegisterToggle(this);
    _registered = true;
    if (_isOn) g->NotifyToggleOn(this, true);
  }
}

// The flag makes a second call harmless, as when OnDestroy follows OnDisable.
void Toggle::Unregister() {
  if (ToggleGroup* g = _registered ? _group.Get() : nullptr) g->UnregisterToggle(this);
  _registered = false;
}

void Toggle::OnDisable() {
  Selectable::OnDisable();
  Unregister();
}

void Toggle::OnDestroy() { Unregister(); }

void Toggle::OnPointerClick(const PointerEventData&) { Press(); }

void Toggle::Press() {
  if (!IsInteractable()) return;
  SetIsOn(!_isOn);
}

}  // namespace engine
