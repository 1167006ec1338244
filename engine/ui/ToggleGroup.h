#pragma once
// ToggleGroup: keeps at most one of its toggles on. Turning a toggle of the group on turns the
// others off (each raising its own value-changed event, before the new one raises its own).
// Unless allowSwitchOff is set, the group also keeps one on: the last toggle on cannot be
// turned off (by a click or by SetIsOn(false)), and when the group starts (or is re-enabled)
// with none on, its first toggle (in registration order) is turned on. Toggles belong to the
// group while they are active and enabled.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  std::vector<Toggle*> Toggles() const;
  void SetAllTogglesOff(bool sendCallback = true);
  // Turns the first toggle on when none is on and switching off is not allowed.
  void EnsureValidState();

  void Start() override;
  void OnEnable() override;

 private:
  friend class Toggle;
  void RegisterToggle(Toggle* t);
  void UnregisterToggle(Toggle* t);
  void NotifyToggleOn(Toggle* t, bool sendCallback);
  bool AnyOtherOn(const Toggle* except) const;

  std::vector<Ref<Toggle>> _toggles;
};

}  // namespace engine
