/*
 * Lists its toggles in registration order and enforces the one-on rule by calling back into
 * Toggle::Set. Loops that read or change toggle values run over the separate list made by
 * Toggles(), so a callback that registers or unregisters a toggle does not disturb them.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::RegisterToggle(Toggle* t) {
  for (const auto& r : _toggles)
    if (r.Get() == t) return;
  _toggles.emplace_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
  // References that no longer resolve are dropped in the same pass.
  std::erase_if(_toggles, [t](const Ref<Toggle>& r) { return !r || r.Get() == t; });
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
  std::vector<Toggle*> out;
  // A toggle awaiting destruction is left out, so it cannot count as the one that is on.
  for (const auto& r : _toggles)
    if (Toggle* t = r.Get(); t && !t->IsMarkedForDestroy()) out.push_back(t);
  return out;
}

bool ToggleGroup::AnyOtherOn(const Toggle* except) const {
  for (Toggle* t : Toggles())
    if (t != except && t->isOn()) return true;
  return false;
}

bool ToggleGroup::AnyTogglesOn() const {
  for (Toggle* t : Toggles())
    if (t->isOn()) return true;
  return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : Toggles())
    if (t->isOn()) out.push_back(t);
  return out;
}

// Toggles already off return early from Set and raise no event.
void ToggleGroup::NotifyToggleOn(Toggle* on, bool sendCallback) {
  for (Toggle* t : Toggles())
    if (t != on) t->Set(false, sendCallback);
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  const bool keep = allowSwitchOff;
  allowSwitchOff = true;  // lets the last one go off too
  for (Toggle* t : Toggles()) t->Set(false, sendCallback);
  allowSwitchOff = keep;
}

void ToggleGroup::EnsureValidState() {
  if (allowSwitchOff || AnyTogglesOn()) return;
  const auto toggles = Toggles();
  if (!toggles.empty()) toggles.front()->SetIsOn(true);
}

void ToggleGroup::Start() { EnsureValidState(); }

// The first enable leaves the check to Start; later ones make it here.
void ToggleGroup::OnEnable() {
  if (HasStarted()) EnsureValidState();
}

}  // namespace engine
