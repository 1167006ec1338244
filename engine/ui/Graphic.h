#pragma once
// Graphic: base of the UI elements that draw something (images, labels). It needs a
// RectTransform on its object. A graphic with raycastTarget set takes pointer input: the UI hit
// test stops at the topmost such graphic under the pointer and hands the press to the nearest
// pointer handler (a Selectable) on it or among its parents.
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
 public:
  // Takes pointer input (blocks what is below it and reaches the world).
  bool raycastTarget = true;

  Color color() const { return _color; }
  virtual void SetColor(const Color& c) { _color = c; }

  RectTransform* rectTransform() const;
  // The nearest canvas on this object or its parents, or null.
  Canvas* canvas() const;

  // Drawn when active and enabled under a canvas.
  bool IsDrawn() const;

 private:
  Color _color = Color::White();
  UIComponentMark _uiMark;
};

}  // namespace engine
