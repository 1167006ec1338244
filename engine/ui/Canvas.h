#pragma once
// Canvas: the root of a tree of UI elements. It sits on an object with a RectTransform.
//
//  - ScreenSpaceOverlay: drawn over everything; the canvas covers the screen.
//  - ScreenSpaceCamera: covers the screen as seen through worldCamera (or the main camera).
//  - WorldSpace: a rectangle placed in the world like any object, seen through worldCamera.
//
// A screen-space root canvas is sized by the UI module each frame: its rectangle is the screen
// size divided by scaleFactor, its local scale is scaleFactor and its origin sits at the screen
// centre, so the canvas's world units are screen pixels (origin at the lower-left corner, y up)
// and its own units are pixels / scaleFactor. Nested canvases only group elements (and may sort
// above their siblings with overrideSorting).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {

class Camera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  // Camera of a ScreenSpaceCamera or WorldSpace canvas (optional).
  Ref<Camera> worldCamera;
  float planeDistance = 100.0f;
  // Root canvases draw (and are hit-tested) in ascending sortingOrder; a higher order is on top.
  int sortingOrder = 0;
  // A nested canvas with overrideSorting draws with its own sortingOrder.
  bool overrideSorting = false;

  float scaleFactor() const { return _scaleFactor; }
  void SetScaleFactor(float f) { _scaleFactor = f > 0 ? f : 1.0f; }

  RectTransform* rectTransform() const;
  bool isRootCanvas() const;
  Canvas* rootCanvas();
  bool IsScreenSpace() const { return renderMode != RenderMode::WorldSpace; }

  // Places and sizes a screen-space root canvas for a screen of this size (pixels).
  void ApplyScreenSize(Vector2 screenSize);
  // A screen point (pixels, lower-left origin) in this canvas's local units.
  Vector2 ScreenToCanvasPoint(Vector2 screenPoint) const;

 private:
  float _scaleFactor = 1.0f;
};

}  // namespace engine
