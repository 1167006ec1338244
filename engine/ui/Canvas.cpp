/*
 * Fits a screen-space root canvas to the screen or to its camera's view, and converts points
 * between screen, world and canvas units. ViewCamera decides the path: with no camera, world x and
 * y are taken as screen pixels, otherwise points go through the camera. ApplyScreenSize stores the
 * scale factor before using it for the size and the local scale, so the two cancel out and the
 * canvas still covers the view.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIModule.h"

namespace engine {

RectTransform* Canvas::rectTransform() const { return RectTransform::Of(transform()); }

bool Canvas::isRootCanvas() const {
  const Transform* p = transform() ? transform()->parent() : nullptr;
  return !p || !p->gameObject()->GetComponentInParent<Canvas>();
}

Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  for (Transform* t = transform()->parent(); t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>()) root = c;
  return root;
}

void Canvas::OnEnable() { Engine::Instance().GetModule<UIModule>().Register(this); }

void Canvas::OnDisable() {
  if (UIModule* ui = Engine::Instance().FindModule<UIModule>()) ui->Unregister(this);
}

Camera* Canvas::ViewCamera() const {
  switch (renderMode) {
    case RenderMode::ScreenSpaceOverlay: return nullptr;
    case RenderMode::ScreenSpaceCamera: return worldCamera.Get();
    case RenderMode::WorldSpace: return worldCamera ? worldCamera.Get() : Camera::main();
  }
  return nullptr;
}

void Canvas::ApplyScreenSize(Vector2 screenSize) {
  RectTransform* rt = rectTransform();
  // World-space and nested canvases keep the rectangle they were given.
  if (!rt || !IsScreenSpace() || !isRootCanvas()) return;
  // A 1920x1080 reference on a 1280x1080 screen gives min(0.667, 1) = 0.667, so the canvas becomes
  // 1920x1620 units.
  if (referenceResolution.x > 0.0f && referenceResolution.y > 0.0f && screenSize.x > 0.0f && screenSize.y > 0.0f)
    SetScaleFactor(std::min(screenSize.x / referenceResolution.x, screenSize.y / referenceResolution.y));
  rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rt->SetPivot({0.5f, 0.5f});
  const Camera* cam = ViewCamera();
  if (!cam) {
    rt->SetSizeDelta(screenSize / _scaleFactor);
    rt->SetLocalRotation(Quaternion::Identity());
    rt->SetLocalScale({_scaleFactor, _scaleFactor, 1.0f});
    rt->SetLocalPosition({screenSize.x * 0.5f, screenSize.y * 0.5f, 0.0f});
    return;
  }
  // In front of the camera, filling its view: world units per pixel from the view's height at
  // the plane distance.
  const Rect px = cam->pixelRect();
  rt->SetSizeDelta(px.size() / _scaleFactor);
  const float viewHeight = cam->orthographic
                               ? 2.0f * cam->orthographicSize
                               : 2.0f * planeDistance * std::tan(cam->effectiveFieldOfView() * 0.5f * Mathf::Deg2Rad);
  // An orthographic size of 5 and a view 1000 pixels high give 10 / 1000 = 0.01 world units per
  // pixel. With scale factor 2 the canvas is 500 units high at scale 0.02, which is again 10.
  const float unitsPerPixel = px.height > 0.0f ? viewHeight / px.height : 1.0f;
  const Transform* ct = cam->transform();
  rt->SetPositionAndRotation(ct->position() + ct->forward() * planeDistance, ct->rotation());
  // Dividing by the parent's world scale cancels it, so the canvas ends up at world scale s under
  // a scaled parent too.
  const Vector3 parentScale = rt->parent() ? rt->parent()->lossyScale() : Vector3::One();
  const float s = unitsPerPixel * _scaleFactor;
  rt->SetLocalScale({s / parentScale.x, s / parentScale.y, s / parentScale.z});
}

bool Canvas::ScreenToWorld(Vector2 screenPoint, Vector3& world) const {
  const Camera* cam = ViewCamera();
  if (!cam) {
    world = {screenPoint.x, screenPoint.y, 0.0f};
    return true;
  }
  const RectTransform* rt = rectTransform();
  if (!rt) return false;
  const Ray ray = cam->ScreenPointToRay({screenPoint.x, screenPoint.y, 0.0f});
  const Vector3 normal = rt->forward();
  const float denom = Vector3::Dot(ray.direction, normal);
  if (std::abs(denom) < 1e-6f) return false;
  // Distance along the ray to the canvas plane; a negative one lies behind the ray's origin. On
  // false, world is left unwritten.
  const float t = Vector3::Dot(rt->position() - ray.origin, normal) / denom;
  if (t < 0.0f) return false;
  world = ray.GetPoint(t);
  return true;
}

Vector3 Canvas::WorldToScreen(const Vector3& world) const { return screenMapping().WorldToScreen(world); }

Canvas::ScreenMapping Canvas::screenMapping() const {
  ScreenMapping m;
  if (const Camera* cam = ViewCamera()) {
    m._throughCamera = true;
    m._camera = cam->screenMapping();
  }
  return m;
}

Vector2 Canvas::ScreenToCanvasPoint(Vector2 screenPoint) const {
  const RectTransform* rt = rectTransform();
  Vector3 world;
  // A miss returns the screen point unconverted; callers that must tell a miss apart need
  // ScreenToWorld.
  if (!rt || !ScreenToWorld(screenPoint, world)) return screenPoint;
  const Vector3 local = rt->InverseTransformPoint(world);
  return {local.x, local.y};
}

}  // namespace engine
