/*
 * Measures UI elements and applies the results, first through the content size fitters and then
 * through the layout groups. Each pass uses its own rebuilder, whose cache holds sizes by element
 * and axis. Both passes ask GetSizes, which falls back to Compute, and a group's CalculateSizes
 * receives the same rebuilder, so nested measuring can share the cache. Any step that may change a
 * rectangle clears the cache.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// The first enabled component of a list of the element's UI parts.
template <class T>
T* Enabled(const std::vector<T*>& list) {
  // Where an element has several components of one kind, the first enabled one counts and the rest
  // are ignored.
  for (T* c : list)
    if (c->enabled() && !c->IsMarkedForDestroy()) return c;
  return nullptr;
}

bool Live(const Transform* t) {
  return t->gameObject()->activeInHierarchy() && !t->gameObject()->IsMarkedForDestroy();
}

}  // namespace

void LayoutRebuilder::Rebuild(RectTransform* root) {
  if (!root || !Live(root)) return;
  // This refers to the root's cached plan, so nothing in the loops below may call layoutPlan() on
  // root after a component or hierarchy change: that would replace the vectors being walked. The
  // plan was filtered when it was taken, hence the new Live test on each element.
  const RectTransform::LayoutPlan& plan = root->layoutPlan();
  LayoutRebuilder fit;
  for (RectTransform* rt : plan.fit)
    if (Live(rt)) fit.Fit(rt);
  LayoutRebuilder arrange;
  for (RectTransform* rt : plan.arrange)
    if (Live(rt)) arrange.Arrange(rt);
}

float LayoutRebuilder::CurrentSize(const RectTransform* element, int axis) {
  const Vector2 s = element->rect().size();
  return axis == 0 ? s.x : s.y;
}

void LayoutRebuilder::Fit(RectTransform* rt) {
  if (ContentSizeFitter* f = Enabled(rt->uiParts().fitters)) {
    // The width is written before the height is measured, so a height that depends on the width
    // sees the new one.
    const ContentSizeFitter::FitMode modes[2] = {f->horizontalFit, f->verticalFit};
    for (int axis = 0; axis < 2; ++axis) {
      if (modes[axis] == ContentSizeFitter::FitMode::Unconstrained) continue;
      const LayoutSizes s = GetSizes(rt, axis);
      const float size = modes[axis] == ContentSizeFitter::FitMode::MinSize ? s.min : s.preferred;
      rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
    }
    _cache.clear();  // sizes above this element may depend on its new size
  }
}

void LayoutRebuilder::Arrange(RectTransform* rt) {
  if (LayoutGroup* g = Enabled(rt->uiParts().groups)) {
    g->Arrange(*this);
    // The group may have resized its children, and the groups below must not measure from sizes
    // taken before that.
    _cache.clear();
  }
}

LayoutSizes LayoutRebuilder::GetSizes(RectTransform* element, int axis) {
  const auto key = std::make_pair(element, axis);
  if (auto it = _cache.find(key); it != _cache.end()) return it->second;
  LayoutSizes s = Compute(element, axis);
  _cache[key] = s;
  return s;
}

LayoutSizes LayoutRebuilder::Compute(RectTransform* element, int axis) {
  const RectTransform::UIParts& parts = element->uiParts();
  // Starting from zero with max below means a negative report cannot pull a size under 0.
  LayoutSizes s;
  if (LayoutGroup* g = Enabled(parts.groups)) {
    const LayoutSizes gs = g->CalculateSizes(axis, *this);
    s.min = std::max(s.min, gs.min);
    s.preferred = std::max(s.preferred, gs.preferred);
    s.flexible = std::max(s.flexible, gs.flexible);
  }
  if (Label* l = Enabled(parts.labels)) {
    const Vector2 p = l->PreferredSize();
    s.preferred = std::max(s.preferred, axis == 0 ? p.x : p.y);
  }
  if (Image* im = Enabled(parts.images)) {
    const Vector2 n = im->NativeSize();
    s.preferred = std::max(s.preferred, axis == 0 ? n.x : n.y);
  }
  // These values replace the measured ones instead of competing with them, so they can also shrink
  // an element: a label measuring 120 with preferredWidth 50 asks for 50.
  if (LayoutElement* le = Enabled(parts.layoutElements)) {
    const float mn = axis == 0 ? le->minWidth : le->minHeight;
    const float pr = axis == 0 ? le->preferredWidth : le->preferredHeight;
    const float fl = axis == 0 ? le->flexibleWidth : le->flexibleHeight;
    if (mn >= 0) s.min = mn;
    if (pr >= 0) s.preferred = pr;
    if (fl >= 0) s.flexible = fl;
  }
  // Keeps preferred at or above min, also after an override: preferred 50 with min 70 becomes 70.
  s.preferred = std::max(s.preferred, s.min);
  return s;
}

}  // namespace engine
