/*
 * Keeps a sorted list of enabled cameras and converts points between world, viewport and screen
 * space. OnEnable and OnDisable maintain the list that the static lookups walk. The conversions
 * rest on the view matrices, the pixel rect and the view's half height at a given depth, so
 * perspective and orthographic cameras share the same formulas. Going to the screen passes through
 * a ScreenMapping snapshot; coming back, a screen point becomes a viewport point, then a world
 * point or ray.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {

// Cameras that are enabled on active objects, in creation (instance id) order, so lookups need
// no scene search.
std::vector<Camera*>& EnabledCameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}

}  // namespace

void Camera::OnEnable() {
  auto& list = EnabledCameras();
  // Inserting at the sorted place keeps instance id order even when an older camera is enabled
  // again later; main() and the tie order in allCameras() depend on it.
  auto pos = std::lower_bound(list.begin(), list.end(), this,
                              [](const Camera* a, const Camera* b) { return a->GetInstanceID() < b->GetInstanceID(); });
  list.insert(pos, this);
}

void Camera::OnDisable() {
  auto& list = EnabledCameras();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

Camera* Camera::main() {
  for (Camera* c : EnabledCameras())
    if (!c->IsMarkedForDestroy() && c->gameObject()->CompareTag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> cameras;
  for (Camera* c : EnabledCameras())
    if (!c->IsMarkedForDestroy()) cameras.push_back(c);
  // The sort must be stable: cameras of equal depth keep the list's id order.
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return cameras;
}

Rect Camera::pixelRect() const {
  const float w = static_cast<float>(Screen::width());
  const float h = static_cast<float>(Screen::height());
  return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
  // Zero or a negative value set through SetAspect returns to the ratio of the pixel rect.
  if (_aspect > 0.0f) return _aspect;
  const Rect r = pixelRect();
  return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
  return Matrix4x4::TRS(transform()->position(), transform()->rotation(), Vector3::One());
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  // The translation applies first, then the inverse rotation, undoing cameraToWorldMatrix, which
  // leaves out scale too.
  return Matrix4x4::Rotate(Quaternion::Inverse(transform()->rotation())) * Matrix4x4::Translate(-transform()->position());
}

float Camera::effectiveFieldOfView() const {
  const float a = aspect();
  if (narrowestAspect <= 0.0f || a >= narrowestAspect || a <= 0.0f) return fieldOfView;
  // Scaling the half-angle tangent by narrowestAspect / a keeps tangent times aspect, the
  // horizontal extent, constant. With 60 degrees, narrowestAspect 1 and an aspect of 0.5, the
  // tangent goes from 0.577 to 1.155, giving about 98 degrees.
  const float halfTan = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f) * narrowestAspect / a;
  return 2.0f * std::atan(halfTan) * Mathf::Rad2Deg;
}

Matrix4x4 Camera::projectionMatrix() const {
  if (!orthographic) return Matrix4x4::Perspective(effectiveFieldOfView(), aspect(), nearClipPlane, farClipPlane);
  const float h = orthographicSize;
  const float w = h * aspect();
  return Matrix4x4::Ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
}

float Camera::HalfHeightAt(float distance) const {
  if (orthographic) return orthographicSize;
  return distance * std::tan(effectiveFieldOfView() * Mathf::Deg2Rad * 0.5f);
}

Camera::ScreenMapping Camera::screenMapping() const {
  ScreenMapping m;
  m._worldToCamera = worldToCameraMatrix();
  m._orthographic = orthographic;
  // At distance 1 this is the perspective half height per unit of depth, which WorldToViewport
  // multiplies by the point's depth.
  m._halfHeight = HalfHeightAt(1.0f);
  m._aspect = aspect();
  m._pixels = pixelRect();
  return m;
}

Vector3 Camera::ScreenMapping::WorldToViewport(const Vector3& world) const {
  const Vector3 v = _worldToCamera.MultiplyPoint3x4(world);
  // For a perspective camera the half height grows with the depth; a point in the camera's own
  // plane (depth 0) has no projection and maps to the view centre.
  const float halfH = _orthographic ? _halfHeight : v.z * _halfHeight;
  const float halfW = halfH * _aspect;
  if (halfH == 0.0f || halfW == 0.0f) return {0.5f, 0.5f, v.z};
  // With a perspective half height of 1 per unit, aspect 1 and view point (1, 0, 2), halfW is 2
  // and the result is (0.75, 0.5, 2). Behind a perspective camera the half extents turn negative
  // and mirror x and y, so callers must check z.
  return {0.5f + 0.5f * v.x / halfW, 0.5f + 0.5f * v.y / halfH, v.z};
}

Vector3 Camera::ScreenMapping::WorldToScreen(const Vector3& world) const {
  const Vector3 viewport = WorldToViewport(world);
  return {_pixels.x + viewport.x * _pixels.width, _pixels.y + viewport.y * _pixels.height, viewport.z};
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const { return screenMapping().WorldToViewport(world); }

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  const float halfH = HalfHeightAt(viewport.z);
  const float halfW = halfH * aspect();
  // Viewport 0..1 becomes -1..1 across the half extents; at z = 0 a perspective camera yields its
  // own position for every x and y.
  const Vector3 view((viewport.x * 2.0f - 1.0f) * halfW, (viewport.y * 2.0f - 1.0f) * halfH, viewport.z);
  return cameraToWorldMatrix().MultiplyPoint3x4(view);
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
  const Rect r = pixelRect();
  return {r.width != 0.0f ? (screen.x - r.x) / r.width : 0.0f, r.height != 0.0f ? (screen.y - r.y) / r.height : 0.0f,
          screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
  const Rect r = pixelRect();
  return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const { return screenMapping().WorldToScreen(world); }

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
  const Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
  if (orthographic) return Ray(onNear, transform()->forward());
  // The difference points from the eye through the near-plane point, so a perspective camera needs
  // a nonzero nearClipPlane to have a direction.
  return Ray(onNear, onNear - transform()->position());
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
  return ViewportPointToRay(ScreenToViewportPoint(screen));
}

}  // namespace engine
