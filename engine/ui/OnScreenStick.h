#pragma once
// OnScreenStick: a touch stick. Pressing it and moving the finger gives a value in the unit
// circle: the finger's offset from the stick's centre divided by half the stick's width on
// screen, cut to length 1 (x right, y up). Releasing it, a cancelled press and disabling it
// centre it again (0, 0). The optional handle (a child anchored at the stick's centre) is moved
// to show the value.
//
// onValue reports the value every frame, in LateUpdate, held or not: after every Update of the
// frame, so readers that consume one report per frame see the finger's place of the frame before
// theirs, whatever the order of the Update pass.
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

class OnScreenStick : public Selectable {
 public:
  Ref<RectTransform> handle;
  SceneEvent<Vector2> onValue;

  Vector2 value() const { return _value; }

  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerMove(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnPointerCancel() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void Follow(Vector2 screenPosition);
  void SetValue(Vector2 value);

  Vector2 _value;
};

}  // namespace engine
