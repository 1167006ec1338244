#pragma once
// ScrollRect: a scroll view. Its content (usually laid out by a group and sized by a content
// size fitter) moves inside the viewport (its own rectangle when none is set; put a RectMask on
// it to cut what lies outside). Dragging a press that began inside the view moves the content;
// the content is kept covering the viewport on each scrolling axis (a content smaller than
// the viewport sits at its top or left edge).
//
// normalizedPosition: 0..1 per axis; horizontally 0 is the left end, vertically 1 is the top.
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = false;
  bool vertical = true;
  // Canvas units per unit of wheel movement.
  float scrollSensitivity = 40.0f;
  SceneEvent<Vector2> onValueChanged;

  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 v);
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetVerticalNormalizedPosition(float v);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float v);

  // Moves the content by a screen-pixel delta (a drag), then clamps.
  void OnDrag(Vector2 screenDelta);
  // Wheel: positive y scrolls towards the top.
  void OnScroll(Vector2 delta);
  // Puts the content back inside its bounds.
  void Clamp();

  void OnEnable() override;
  void OnDisable() override;

 private:
  RectTransform* View() const;
  // Content and view rectangles in the view's local space.
  bool Bounds(Vector2& contentMin, Vector2& contentMax, Vector2& viewMin, Vector2& viewMax) const;
  // Moves the content by a delta given in the view's local space.
  void MoveContent(Vector2 viewDelta);
  UIComponentMark _uiMark;
};

}  // namespace engine
