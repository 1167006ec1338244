#pragma once
// Toggle: an on/off control. A click flips it (within a group, see ToggleGroup). Its graphic
// (the checkmark) is enabled exactly while it is on. onValueChanged is raised only when the
// value actually changes.
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable {
 public:
  SceneEvent<bool> onValueChanged;
  Ref<Graphic> graphic;

  bool isOn() const { return _isOn; }
  void SetIsOn(bool value);
  void SetIsOnWithoutNotify(bool value);

  ToggleGroup* group() const { return _group.Get(); }
  // Joins group (null leaves); a toggle that is on turns the group's others off.
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(const PointerEventData& e) override;
  void Press();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class ToggleGroup;
  void Set(bool value, bool sendCallback);
  void ShowGraphic();
  void Unregister();

  Ref<ToggleGroup> _group;
  bool _isOn = false;
  bool _registered = false;
};

}  // namespace engine
