#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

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

void Canvas::ApplyScreenSize(Vector2 screenSize) {
  RectTransform* rt = rectTransform();
  if (!rt || !IsScreenSpace() || !isRootCanvas()) return;
  rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rt->SetPivot({0.5f, 0.5f});
  rt->SetSizeDelta(screenSize / _scaleFactor);
  rt->SetLocalRotation(Quaternion::Identity());
  rt->SetLocalScale({_scaleFactor, _scaleFactor, 1.0f});
  rt->SetLocalPosition({screenSize.x * 0.5f, screenSize.y * 0.5f, 0.0f});
}

Vector2 Canvas::ScreenToCanvasPoint(Vector2 screenPoint) const {
  const RectTransform* rt = rectTransform();
  if (!rt) return screenPoint;
  const Vector3 local = rt->InverseTransformPoint({screenPoint.x, screenPoint.y, 0.0f});
  return {local.x, local.y};
}

}  // namespace engine
