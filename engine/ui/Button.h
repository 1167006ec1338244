#pragma once
// Button: a Selectable with a click event. Listeners the scene binds (AddPersistentListener)
// stay; RemoveAllListeners drops only those added at run time. A listener that throws is
// logged with the button's name and the other listeners still run on the next click.
#include "engine/core/Delegate.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
 public:
  SceneEvent<> onClick;

  // The click the UI module sends for a press and release on the button.
  void OnPointerClick(const PointerEventData& e) override;
  // Clicks the button as the player would (nothing when it is not interactable or not active).
  void Press();
};

}  // namespace engine
