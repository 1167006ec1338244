#pragma once
// Camera: a view into the scene, perspective or orthographic.
//
// Conventions (left-handed, y up): the camera looks along its transform's forward (+z) axis.
// View space is the camera's own frame (x right, y up, z forward; the transform's scale is
// ignored). Viewport coordinates run from (0, 0) at the bottom-left to (1, 1) at the top-right
// of the camera's rect; their z is the distance in world units in front of the camera (view z).
// Screen coordinates are pixels of the Screen from its bottom-left corner; the camera covers
// pixelRect() = rect scaled by the screen size.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
 public:
  // Vertical field of view in degrees (perspective).
  float fieldOfView = 60.0f;
  // When above 0: on a view narrower than this aspect (width / height) a perspective camera
  // widens its vertical field of view so that the horizontal one stays what it is at this
  // aspect; a narrower screen then shows more above and below, never less at the sides.
  float narrowestAspect = 0.0f;
  // The vertical field of view drawn with: fieldOfView, widened for a narrow view.
  float effectiveFieldOfView() const;
  bool orthographic = false;
  // Half the vertical extent of the view in world units (orthographic).
  float orthographicSize = 5.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  // Normalised part of the screen the camera draws to.
  Rect rect{0.0f, 0.0f, 1.0f, 1.0f};
  // Cameras draw in ascending depth.
  float depth = 0.0f;
  // Layers drawn: bit n for layer n.
  int cullingMask = -1;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

  // The first enabled camera, active in the hierarchy, whose object is tagged "MainCamera"
  // (looked up at every call among the enabled cameras, in creation order); null when none.
  static Camera* main();
  // Every enabled camera active in the hierarchy, in ascending depth (creation order for ties).
  static std::vector<Camera*> allCameras();

  void OnEnable() override;
  void OnDisable() override;

  Rect pixelRect() const;
  int pixelWidth() const;
  int pixelHeight() const;
  // Width / height of pixelRect(), unless set with SetAspect.
  float aspect() const;
  void SetAspect(float aspect) { _aspect = aspect; }

  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 cameraToWorldMatrix() const;
  // Maps view space to clip space (near plane to z = -1, far plane to z = +1).
  Matrix4x4 projectionMatrix() const;

  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
  // A ray from the near plane through the point (z ignored): from the camera's position for a
  // perspective camera, along the forward axis for an orthographic one.
  Ray ViewportPointToRay(const Vector3& viewport) const;
  Ray ScreenPointToRay(const Vector3& screen) const;

  // WorldToViewportPoint and WorldToScreenPoint with the camera's placement and settings taken
  // once, for mapping many points (the UI maps the corners of every element each frame).
  class ScreenMapping {
   public:
    Vector3 WorldToViewport(const Vector3& world) const;
    Vector3 WorldToScreen(const Vector3& world) const;

   private:
    friend class Camera;
    Matrix4x4 _worldToCamera;
    bool _orthographic = false;
    float _halfHeight = 0.0f;  // of the view: absolute (orthographic) or at distance 1
    float _aspect = 1.0f;
    Rect _pixels;
  };
  ScreenMapping screenMapping() const;

 private:
  // Half extents of the view at distance 1 (perspective) or absolute (orthographic).
  float HalfHeightAt(float distance) const;

  float _aspect = 0.0f;
};

}  // namespace engine
