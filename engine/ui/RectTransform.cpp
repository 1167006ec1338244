/*
 * Derives rectangles from the parent's rectangle, converts between anchored and local positions,
 * and caches what the UI passes read. Changes to anchors, pivot or size go through EditRect, which
 * saves the anchored positions, applies the change, moves s_rectVersion and writes the positions
 * back. Cached rectangles, component lists and layout plans are retaken on the next read once
 * their version or the hierarchy stamp differs, so a new way of changing a rectangle must move the
 * version as well.
 */
#include "engine/ui/RectTransform.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {
// Each axis has its own fraction, and t is not clamped, so a pivot outside 0..1 gives a point
// beyond the anchors.
Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
}  // namespace

// One node of a tree that mirrors the UI elements below an edited one; the edited element itself
// is not in it. The pointers are used only within a single EditRect call.
struct RectTransform::Saved {
  RectTransform* rt;
  Vector2 anchored;
  std::vector<Saved> children;
};

// Saved anchored positions of the UI elements below t. A plain transform in between keeps its
// own local values and its (empty) rectangle, so only UI elements are recorded.
void RectTransform::CaptureInto(const Transform* t, std::vector<Saved>& out) {
  for (Transform* c : t->children()) {
    if (auto* rt = Of(c)) {
      Saved s{rt, rt->anchoredPosition(), {}};
      CaptureInto(rt, s.children);
      out.push_back(std::move(s));
    }
  }
}

// Needs s_rectVersion to have moved already: the same anchored position then gives a new local
// position, measured from the parent's new rectangle.
void RectTransform::RestoreAll(const std::vector<Saved>& saved) {
  for (const auto& s : saved) {
    s.rt->SetAnchoredPosition(s.anchored);
    RestoreAll(s.children);
  }
}

RectTransform* RectTransform::parentRect() const { return Of(parent()); }

Rect RectTransform::ParentRect() const {
  if (const RectTransform* p = parentRect()) return p->rect();
  return {};
}

Vector2 RectTransform::size() const { return rect().size(); }

Rect RectTransform::rect() const {
  // The version is shared by all rectangles because a change in any ancestor can alter this one.
  // The members start at 0 and the shared version at 1, so the first call always computes.
  if (_rectVersion == s_rectVersion && _rectStamp == GameObject::HierarchyStamp()) return _rect;
  const Rect pr = ParentRect();
  // For a parent 400 wide, anchors 0.25 and 0.75 and a sizeDelta of -20, the width is 400 * 0.5 -
  // 20 = 180.
  const Vector2 s{pr.width * (_anchorMax.x - _anchorMin.x) + _sizeDelta.x,
                  pr.height * (_anchorMax.y - _anchorMin.y) + _sizeDelta.y};
  _rect = {-_pivot.x * s.x, -_pivot.y * s.y, s.x, s.y};
  _rectVersion = s_rectVersion;
  _rectStamp = GameObject::HierarchyStamp();
  return _rect;
}

// The result is in the parent's local space, whose origin is the parent's pivot, not its corner.
// With a parent 400 wide and pivot 0.5, pr.x is -200, so anchors at 0 give -200 and a local x of
// -150 reads as an anchored x of 50.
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
  const Vector3 now = localPosition();
  const Vector3 p{ref.x + v.x, ref.y + v.y, now.z};
  if (p != now) SetLocalPosition(p);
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
  // The pivot's share of the anchor span is already in the anchor reference, so only sizeDelta
  // counts here. Position 10, sizeDelta 100 and pivot 0.5 give offsets of -40 and 60.
  return {ap.x - _sizeDelta.x * _pivot.x, ap.y - _sizeDelta.y * _pivot.y};
}

Vector2 RectTransform::offsetMax() const {
  const Vector2 ap = anchoredPosition();
  return {ap.x + _sizeDelta.x * (1.0f - _pivot.x), ap.y + _sizeDelta.y * (1.0f - _pivot.y)};
}

// Moves the lower-left corner and holds the upper-right one. With offsetMax 60 and pivot 0.5, a
// new minimum of -20 gives sizeDelta 80 and position -20 + 40 = 20. Both are worked out before the
// first setter runs, since SetSizeDelta keeps the old anchored position and so shifts the far
// corner until the second call.
void RectTransform::SetOffsetMin(Vector2 v) {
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
  // The part of the size that comes from the anchors: with a parent 400 wide and anchors 0.25 and
  // 0.75 it is 200, so asking for 180 stores -20. Pinned anchors give 0 and store the size itself.
  const float span = (i == 0 ? pr.width : pr.height) * (_anchorMax[i] - _anchorMin[i]);
  Vector2 sd = _sizeDelta;
  sd[i] = s - span;
  SetSizeDelta(sd);
}

// The order matters: anchored positions are derived from local positions and current rectangles,
// so they must be read before the change and written back after the version moves. Each call walks
// the UI elements below twice, which is why the setters return early on equal values and
// SetAnchors changes both anchors in one edit.
template <class F>
void RectTransform::EditRect(F&& change) {
  const Vector2 own = anchoredPosition();
  std::vector<Saved> below;
  CaptureInto(this, below);
  change();
  ++s_rectVersion;
  // A new size alone leaves this element's local position as it was, but new anchors or a new
  // pivot move its reference point.
  SetAnchoredPosition(own);
  RestoreAll(below);
}

void RectTransform::SetAnchorMin(Vector2 v) {
  if (v == _anchorMin) return;
  EditRect([&] { _anchorMin = v; });
}
void RectTransform::SetAnchorMax(Vector2 v) {
  if (v == _anchorMax) return;
  EditRect([&] { _anchorMax = v; });
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  if (min == _anchorMin && max == _anchorMax) return;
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
  out[0] = {r.xMin(), r.yMin(), 0.0f};
  out[1] = {r.xMin(), r.yMax(), 0.0f};
  out[2] = {r.xMax(), r.yMax(), 0.0f};
  out[3] = {r.xMax(), r.yMin(), 0.0f};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
  GetLocalCorners(out);
  const Matrix4x4 m = localToWorldMatrix();
  // The corners go through the full matrix one by one, so under rotation they need not form an
  // upright rectangle.
  for (int i = 0; i < 4; ++i) out[i] = m.MultiplyPoint3x4(out[i]);
}

// The returned reference is to the cache itself: a later call after a UI component came or went
// refills it, so lists and iterators must not be held across such a change.
const RectTransform::UIParts& RectTransform::uiParts() const {
  if (_uiVersion == s_uiVersion) return _ui;
  _ui = UIParts{};
  for (const auto& owned : gameObject()->components()) {
    Component* c = owned.get();
    if (auto* m = dynamic_cast<RectMask*>(c)) _ui.masks.push_back(m);
    // A component can land in several lists: an Image goes into both graphics and images, while a
    // graphic that is neither image nor label is listed with two nulls.
    if (auto* g = dynamic_cast<Graphic*>(c)) {
      auto* image = dynamic_cast<Image*>(g);
      auto* label = dynamic_cast<Label*>(g);
      _ui.graphics.push_back({g, image, label});
      if (label) _ui.labels.push_back(label);
      if (image) _ui.images.push_back(image);
    }
    if (auto* s = dynamic_cast<Selectable*>(c)) _ui.selectables.push_back(s);
    if (auto* s = dynamic_cast<ScrollRect*>(c)) _ui.scrolls.push_back(s);
    if (auto* f = dynamic_cast<ContentSizeFitter*>(c)) _ui.fitters.push_back(f);
    if (auto* g = dynamic_cast<LayoutGroup*>(c)) _ui.groups.push_back(g);
    if (auto* e = dynamic_cast<LayoutElement*>(c)) _ui.layoutElements.push_back(e);
  }
  _uiVersion = s_uiVersion;
  return _ui;
}

// Adding to arrange before descending and to fit after it yields both orders in one walk. If A
// holds B and both have a group and a fitter, arrange is A, B and fit is B, A. Disabled groups and
// fitters are listed too, so the user of the plan must test them. The starting element's own state
// is not checked here.
void RectTransform::PlanInto(LayoutPlan& plan) const {
  auto* self = const_cast<RectTransform*>(this);
  const UIParts& parts = uiParts();
  if (!parts.groups.empty()) plan.arrange.push_back(self);
  for (RectTransform* child : childRects())
    if (child && child->gameObject()->activeInHierarchy() && !child->gameObject()->IsMarkedForDestroy())
      child->PlanInto(plan);
  if (!parts.fitters.empty()) plan.fit.push_back(self);
}

const RectTransform::LayoutPlan& RectTransform::layoutPlan() const {
  // Both tests are needed: the version follows UI components being made or destroyed, the stamp
  // follows activation and parents.
  if (_planVersion == s_uiVersion && _planStamp == GameObject::HierarchyStamp()) return _plan;
  _plan = LayoutPlan{};
  PlanInto(_plan);
  _planVersion = s_uiVersion;
  _planStamp = GameObject::HierarchyStamp();
  return _plan;
}

const std::vector<RectTransform*>& RectTransform::childRects() const {
  // The same children as last time: the same addresses, and either no hierarchy change since
  // (a child that went would have made one) or the same instance ids, which no later object
  // takes.
  const std::vector<Transform*>& now = children();
  bool same = now == _childrenSeen;
  if (same && _childrenStamp != GameObject::HierarchyStamp()) {
    for (size_t i = 0; same && i < now.size(); ++i) same = now[i]->GetInstanceID() == _childrenIds[i];
    // Taking the new stamp spares later calls the id comparison until the hierarchy changes again.
    if (same) _childrenStamp = GameObject::HierarchyStamp();
  }
  if (!same) {
    _childrenSeen = now;
    _childrenIds.clear();
    _childRects.clear();
    for (Transform* c : now) {
      _childrenIds.push_back(c->GetInstanceID());
      // Plain transforms are stored as null instead of skipped, so indices match those of
      // children().
      _childRects.push_back(Of(c));
    }
    _childrenStamp = GameObject::HierarchyStamp();
  }
  return _childRects;
}

}  // namespace engine
