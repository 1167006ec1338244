#pragma once
// Selectable: base of the controls that take pointer input (buttons, toggles, input fields,
// scroll views take drags separately).
//
// The UI module sends a press to the nearest Selectable on the topmost raycast-target graphic
// under the pointer or among its parents. A press and a release on the same control make a
// click. A control that is not interactable still takes the press, so nothing below it and
// nothing in the world gets it, but it ignores the click and does not show as pressed.
//
// The target graphic is tinted with the colour of the current state (normal, pressed,
// disabled); the tint multiplies the graphic's own colour when drawn.
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/PointerEventData.h"

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Graphic;
class RectTransform;

class Selectable : public Component {
 public:
  struct ColorBlock {
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  };

  bool interactable() const { return _interactable; }
  void SetInteractable(bool value);
  bool IsInteractable() const { return _interactable && isActiveAndEnabled(); }

  Ref<Graphic> targetGraphic;
  ColorBlock colors;
  // The tint of the target graphic in the current state.
  Color CurrentTint() const;

  bool isPressed() const { return _pressed; }
  RectTransform* rectTransform() const;

  // Pointer handlers, called by the UI module.
  virtual void OnPointerDown(const PointerEventData& e);
  virtual void OnPointerUp(const PointerEventData& e);
  virtual void OnPointerClick(const PointerEventData&) {}
  // The pointer that pressed the control moved (while held, and no drag took it over).
  virtual void OnPointerMove(const PointerEventData&) {}
  // The press moved off the control (a drag took it over): no click follows.
  virtual void OnPointerCancel() { _pressed = false; }

  void Awake() override;
  void OnDisable() override;

 protected:
  virtual void OnInteractableChanged() {}

 private:
  bool _interactable = true;
  bool _pressed = false;
  UIComponentMark _uiMark;
};

}  // namespace engine
