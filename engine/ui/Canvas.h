#pragma once
// Canvas: the root of a tree of UI elements. It sits on an object with a RectTransform.
//
//  - ScreenSpaceOverlay: drawn over everything else; the canvas covers the screen.
//  - ScreenSpaceCamera: covers the screen as seen through worldCamera: the canvas is placed
//    planeDistance in front of the camera, facing it, scaled to fill its view. Without a live
//    worldCamera it behaves as an overlay.
//  - WorldSpace: a rectangle placed in the world like any object, seen through worldCamera
//    (the main camera when unset).
//
// A screen-space root canvas is sized by the UI module each frame: its rectangle is the screen
// size divided by scaleFactor. An overlay's local scale is scaleFactor and its origin sits at
// the screen centre, so its world units are screen pixels (origin at the lower-left corner,
// y up); in both screen-space modes the canvas's own units are pixels / scaleFactor. Nested
// canvases only group elements.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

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

  float scaleFactor() const { return _scaleFactor; }
  void SetScaleFactor(float f) { _scaleFactor = f > 0 ? f : 1.0f; }
  // When set (both sides above 0), a screen-space root canvas takes the scale factor at which
  // this reference size just fits the screen (the smaller of the two ratios) each time it is
  // sized, so the canvas is at least this big in both directions and a layout made for it fits
  // any screen shape; a fixed scale factor is kept otherwise.
  Vector2 referenceResolution{0.0f, 0.0f};

  RectTransform* rectTransform() const;
  bool isRootCanvas() const;

  void OnEnable() override;
  void OnDisable() override;
  Canvas* rootCanvas();
  bool IsScreenSpace() const { return renderMode != RenderMode::WorldSpace; }

  // The camera the canvas is seen through: null for an overlay (or a camera canvas without its
  // camera), worldCamera or the main camera for a world-space canvas.
  Camera* ViewCamera() const;

  // Places and sizes a screen-space root canvas for a screen of this size (pixels).
  void ApplyScreenSize(Vector2 screenSize);
  // A screen point (pixels, lower-left origin) in this canvas's local units.
  Vector2 ScreenToCanvasPoint(Vector2 screenPoint) const;
  // Where the screen point meets the canvas's plane, in world space; false when it misses (a
  // ray parallel to the canvas, or the canvas behind the camera).
  bool ScreenToWorld(Vector2 screenPoint, Vector3& world) const;
  // A world point of the canvas on the screen (pixels); z is the depth in front of the camera
  // (0 for an overlay).
  Vector3 WorldToScreen(const Vector3& world) const;
  // WorldToScreen with the view camera's placement and settings taken once, for many points.
  class ScreenMapping {
   public:
    Vector3 WorldToScreen(const Vector3& world) const {
      return _throughCamera ? _camera.WorldToScreen(world) : Vector3{world.x, world.y, 0.0f};
    }
    bool throughCamera() const { return _throughCamera; }

   private:
    friend class Canvas;
    bool _throughCamera = false;
    Camera::ScreenMapping _camera;
  };
  ScreenMapping screenMapping() const;

 private:
  float _scaleFactor = 1.0f;
};

}  // namespace engine
