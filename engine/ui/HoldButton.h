#pragma once
// HoldButton: a button that reports its press, every frame it is held, and its release (a charge
// button), instead of a click.
//  - onPress: the pointer goes down on the interactable button.
//  - onHold: each frame while it is held (in Update).
//  - onRelease: the pointer that pressed it comes up, wherever it is by then; or the press is
//    cancelled, or the button stops being interactable or is disabled while held. Every press
//    gets exactly one release, except when the button is disabled by a scene unload or quit
//    (nothing is released into a scene that is going away).
#include "engine/core/Delegate.h"
#include "engine/ui/Selectable.h"

namespace engine {

class HoldButton : public Selectable {
 public:
  SceneEvent<> onPress;
  SceneEvent<> onHold;
  SceneEvent<> onRelease;

  bool isHeld() const { return _held; }

  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnPointerCancel() override;
  void OnDisable() override;
  void Update() override;

 protected:
  void OnInteractableChanged() override;

 private:
  void Release();

  bool _held = false;
};

}  // namespace engine
