/*
 * Derives an element's rectangle from its parent's rectangle, its anchors, its pivot and its size
 * delta. The transform's local position is what is stored; the anchored position is worked out
 * from it and the anchor reference point. Changing anchors, pivot or size moves reference points,
 * here and in the elements below, so those setters go through EditRect, which saves the anchored
 * positions, makes the change and writes them back.
 */
#include "engine/ui/RectTransform.h"

#include <vector>

namespace engine {

namespace {
Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
}  // namespace

// One element's anchored position with those of the UI elements under it, kept as a tree while a
// rectangle is edited.
struct RectTransform::Saved {
  RectTransform* rt;
  Vector2 anchored;
  std::vector<Saved> children;
};

// Saved anchored positions of the UI elements below t. A plain transform in between keeps its
// own local values and its (empty) rectangle, so only UI elements are recorded.
void RectTransform::CaptureInto(const Transform* t, std::vector<Saved>& out) {
  for (Transform* c : t->children()) {
    if (auto* rt = dynamic_cast<RectTransform*>(c)) {
      Saved s{rt, rt->anchoredPosition(), {}};
      CaptureInto(rt, s.children);
      out.push_back(std::move(s));
    }
  }
}

void RectTransform::RestoreAll(const std::vector<Saved>& saved) {
  for (const auto& s : saved) {
    s.rt->SetAnchoredPosition(s.anchored);
    RestoreAll(s.children);
  }
}

RectTransform* RectTransform::parentRect() const { return dynamic_cast<RectTransform*>(parent()); }

// Empty when the parent is no UI element, so the size is then the size delta alone.
Rect RectTransform::ParentRect() const {
  if (const RectTransform* p = parentRect()) return p->rect();
  return {};
}

Vector2 RectTransform::size() const {
  // The anchors take a share of the parent and the size delta is added: a parent 400 wide, anchors
  // 0.25 to 0.75 and a delta of -20 give 180.
  const Rect pr = ParentRect();
  return {pr.width * (_anchorMax.x - _anchorMin.x) + _sizeDelta.x,
          pr.height * (_anchorMax.y - _anchorMin.y) + _sizeDelta.y};
}

// In local space, with the pivot at the origin: 100 wide with pivot 0.5 starts at x = -50.
Rect RectTransform::rect() const {
  const Vector2 s = size();
  return {-_pivot.x * s.x, -_pivot.y * s.y, s.x, s.y};
}

// The point in the parent's space from which the anchored position is measured: the spot between
// the two anchors picked by the pivot. For a parent from x = -200 to 200, anchors 0 to 1 and pivot
// 0.25, it is x = -100.
Vector2 RectTransform::AnchorReference() const {
  const Rect pr = ParentRect();
  const Vector2 a = Lerp2(_anchorMin, _anchorMax, _pivot);
  return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

Vector2 RectTransform::anchoredPosition() const {
  const Vector3 lp = localPosition();
  const Vector2 ref = AnchorReference();
  return {lp.x - ref.x, lp.y - ref.y};
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
  const Vector2 ref = AnchorReference();
  // z is passed through, as anchoring works in the plane.
  SetLocalPosition({ref.x + v.x, ref.y + v.y, localPosition().z});
}

Vector3 RectTransform::anchoredPosition3D() const {
  const Vector2 a = anchoredPosition();
  return {a.x, a.y, localPosition().z};
}

void RectTransform::SetAnchoredPosition3D(const Vector3& v) {
  const Vector2 ref = AnchorReference();
  SetLocalPosition({ref.x + v.x, ref.y + v.y, v.z});
}

Vector2 RectTransform::offsetMin() const {
  // Lower-left corner relative to the lower-left anchor point.
  const Vector2 ap = anchoredPosition();
  // At anchored x 10 with a delta of 100 and pivot 0.5 this gives -40, and offsetMax gives 60.
  return {ap.x - _sizeDelta.x * _pivot.x, ap.y - _sizeDelta.y * _pivot.y};
}

Vector2 RectTransform::offsetMax() const {
  const Vector2 ap = anchoredPosition();
  return {ap.x + _sizeDelta.x * (1.0f - _pivot.x), ap.y + _sizeDelta.y * (1.0f - _pivot.y)};
}

void RectTransform::SetOffsetMin(Vector2 v) {
  // The opposite corner is read before anything changes, as it must stay put. With offsetMax at 60
  // and pivot 0.5, moving the lower corner from -40 to -20 gives a delta of 80 and an anchored x
  // of 20.
  const Vector2 mx = offsetMax();
  const Vector2 sd{mx.x - v.x, mx.y - v.y};
  const Vector2 ap{v.x + sd.x * _pivot.x, v.y + sd.y * _pivot.y};
  SetSizeDelta(sd);
  SetAnchoredPosition(ap);
}

void RectTransform::SetOffsetMax(Vector2 v) {
  const Vector2 mn = offsetMin();
  const Vector2 sd{v.x - mn.x, v.y - mn.y};
  const Vector2 ap{mn.x + sd.x * _pivot.x, mn.y + sd.y * _pivot.y};
  SetSizeDelta(sd);
  SetAnchoredPosition(ap);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float s) {
  const int i = static_cast<int>(axis);
  const Rect pr = ParentRect();
  // The part of the size that comes from the anchors, which the delta must make up for: a span of
  // 200 and a wanted size of 180 give a delta of -20.
  const float span = (i == 0 ? pr.width : pr.height) * (_anchorMax[i] - _anchorMin[i]);
  Vector2 sd = _sizeDelta;
  sd[i] = s - span;
  SetSizeDelta(sd);
}

template <class F>
void RectTransform::EditRect(F&& change) {
  // Everything is read before the change, because afterwards the same local positions would give
  // different anchored positions.
  const Vector2 own = anchoredPosition();
  std::vector<Saved> below;
  CaptureInto(this, below);
  change();
  // Rewriting the anchored position recomputes the local position against the new reference point,
  // so the element keeps its offset from its anchors.
  SetAnchoredPosition(own);
  RestoreAll(below);
}

void RectTransform::SetAnchorMin(Vector2 v) {
  // An unchanged value returns early and spares the walk over all the elements below.
  if (v == _anchorMin) return;
  EditRect([&] { _anchorMin = v; });
}
void RectTransform::SetAnchorMax(Vector2 v) {
  if (v == _anchorMax) return;
  EditRect([&] { _anchorMax = v; });
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  if (min == _anchorMin && max == _anchorMax) return;
  // Both anchors change inside one edit, so the tree below is saved and restored once instead of
  // twice.
  EditRect([&] {
    _anchorMin = min;
    _anchorMax = max;
  });
}
void RectTransform::SetPivot(Vector2 v) {
  if (v == _pivot) return;
  EditRect([&] { _pivot = v; });
}
void RectTransform::SetSizeDelta(Vector2 v) {
  if (v == _sizeDelta) return;
  EditRect([&] { _sizeDelta = v; });
}

void RectTransform::GetLocalCorners(Vector3 out[4]) const {
  const Rect r = rect();
  // Clockwise from the lower-left corner, so 0 and 2 are opposite.
  out[0] = {r.xMin(), r.yMin(), 0.0f};
  out[1] = {r.xMin(), r.yMax(), 0.0f};
  out[2] = {r.xMax(), r.yMax(), 0.0f};
  out[3] = {r.xMax(), r.yMin(), 0.0f};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
  // The caller's array first holds the local corners and is then transformed in place.
  GetLocalCorners(out);
  const Matrix4x4 m = localToWorldMatrix();
  for (int i = 0; i < 4; ++i) out[i] = m.MultiplyPoint3x4(out[i]);
}

}  // namespace engine
