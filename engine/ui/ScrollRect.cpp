/*
 * Scrolls a content rectangle behind a view by changing the content's local position. Bounds
 * measures both rectangles in the view's local space, where clamping and normalized positions are
 * worked out, and MoveContent carries the resulting shift over to the content's parent. Drag and
 * wheel input move first and clamp afterwards, then raise onValueChanged if the normalized
 * position differs from the one read before the move.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/core/Errors.h"
#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIModule.h"

namespace engine {

void ScrollRect::OnEnable() { Engine::Instance().GetModule<UIModule>().Register(this); }

void ScrollRect::OnDisable() {
  if (UIModule* ui = Engine::Instance().FindModule<UIModule>()) ui->Unregister(this);
}

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.Get()) return v;
  return RectTransform::Of(transform());
}

// Leaves the outputs unwritten when it returns false, so callers must test the result first. All
// four corners are folded into the box, because content rotated against the view can have its
// extremes at any of them.
bool ScrollRect::Bounds(Vector2& cMin, Vector2& cMax, Vector2& vMin, Vector2& vMax) const {
  const RectTransform* c = content.Get();
  const RectTransform* v = View();
  if (!c || !v) return false;
  Vector3 corners[4];
  c->GetWorldCorners(corners);
  cMin = {1e30f, 1e30f};
  cMax = {-1e30f, -1e30f};
  for (const Vector3& w : corners) {
    const Vector3 l = v->InverseTransformPoint(w);
    cMin = {std::min(cMin.x, l.x), std::min(cMin.y, l.y)};
    cMax = {std::max(cMax.x, l.x), std::max(cMax.y, l.y)};
  }
  const Rect r = v->rect();
  vMin = r.min();
  vMax = r.max();
  return true;
}

void ScrollRect::MoveContent(Vector2 viewDelta) {
  RectTransform* c = content.Get();
  const RectTransform* v = View();
  if (!c || !v || (viewDelta.x == 0.0f && viewDelta.y == 0.0f)) return;
  // localPosition is in the parent's space, so the shift goes from view to world to parent. It is
  // transformed as a vector, which keeps the objects' own positions out of it.
  Vector3 d = v->TransformVector({viewDelta.x, viewDelta.y, 0.0f});
  if (const Transform* p = c->parent()) d = p->InverseTransformVector(d);
  c->SetLocalPosition(c->localPosition() + d);
}

void ScrollRect::Clamp() {
  Vector2 cMin, cMax, vMin, vMax;
  if (!Bounds(cMin, cMax, vMin, vMax)) return;
  Vector2 fix;
  for (int axis = 0; axis < 2; ++axis) {
    if (!(axis == 0 ? horizontal : vertical)) continue;
    const float cs = cMax[axis] - cMin[axis];
    const float vs = vMax[axis] - vMin[axis];
    if (cs <= vs) {
      // Smaller than the view: at the left edge, or at the top.
      fix[axis] = axis == 0 ? vMin.x - cMin.x : vMax.y - cMax.y;
    } else if (cMin[axis] > vMin[axis]) {
      // Content longer than the view can leave a gap at one end only. With a view of 0..100,
      // content at 20..320 gets -20 here, and content at -250..50 gets +50 from the next branch.
      fix[axis] = vMin[axis] - cMin[axis];
    } else if (cMax[axis] < vMax[axis]) {
      fix[axis] = vMax[axis] - cMax[axis];
    }
  }
  MoveContent(fix);
}

Vector2 ScrollRect::normalizedPosition() const {
  Vector2 cMin, cMax, vMin, vMax;
  if (!Bounds(cMin, cMax, vMin, vMax)) return {};
  Vector2 n;
  for (int axis = 0; axis < 2; ++axis) {
    const float range = (cMax[axis] - cMin[axis]) - (vMax[axis] - vMin[axis]);
    // With a view of 0..100 and content at -150..150, range is 200 and the result is 150 / 200 =
    // 0.75. Content that fits reports 0 or 1, matching the left or top edge where Clamp puts it.
    n[axis] = range <= 0.0f ? (axis == 0 ? 0.0f : 1.0f) : std::clamp((vMin[axis] - cMin[axis]) / range, 0.0f, 1.0f);
  }
  return n;
}

void ScrollRect::SetNormalizedPosition(Vector2 target) {
  Vector2 cMin, cMax, vMin, vMax;
  if (!Bounds(cMin, cMax, vMin, vMax)) return;
  Vector2 d;
  for (int axis = 0; axis < 2; ++axis) {
    const float range = (cMax[axis] - cMin[axis]) - (vMax[axis] - vMin[axis]);
    if (range <= 0.0f) continue;
    // Inverts normalizedPosition: with vMin 0 and range 200, a target of 0.75 wants the content's
    // minimum at -150. Limiting target to 0..1 keeps the view covered, so no Clamp follows.
    const float wantedMin = vMin[axis] - std::clamp(target[axis], 0.0f, 1.0f) * range;
    d[axis] = wantedMin - cMin[axis];
  }
  const Vector2 before = normalizedPosition();
  MoveContent(d);
  const Vector2 after = normalizedPosition();
  if (!(before == after)) onValueChanged.InvokeGuarded([this] { return "ScrollRect value change of " + Describe(); }, after);
}

void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalizedPosition({normalizedPosition().x, v}); }
void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition({v, normalizedPosition().y}); }

void ScrollRect::OnDrag(Vector2 screenDelta) {
  const RectTransform* v = View();
  if (!v || !content) return;
  const Vector3 local = v->InverseTransformVector({screenDelta.x, screenDelta.y, 0.0f});
  Vector2 d{horizontal ? local.x : 0.0f, vertical ? local.y : 0.0f};
  const Vector2 before = normalizedPosition();
  MoveContent(d);
  Clamp();
  // Read after Clamp, so a drag that Clamp takes back completely at an edge raises no event.
  const Vector2 after = normalizedPosition();
  if (!(before == after)) onValueChanged.InvokeGuarded([this] { return "ScrollRect value change of " + Describe(); }, after);
}

void ScrollRect::OnScroll(Vector2 delta) {
  const RectTransform* v = View();
  if (!v || !content) return;
  // Wheel up shows what is above: the content moves down.
  const Vector2 d{horizontal ? delta.x * scrollSensitivity : 0.0f, vertical ? -delta.y * scrollSensitivity : 0.0f};
  const Vector2 before = normalizedPosition();
  MoveContent(d);
  Clamp();
  const Vector2 after = normalizedPosition();
  if (!(before == after)) onValueChanged.InvokeGuarded([this] { return "ScrollRect value change of " + Describe(); }, after);
}

}  // namespace engine
