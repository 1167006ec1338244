/*
 * Rebuild walks the tree twice: Fit goes from the leaves up and resizes fitted elements, then
 * Arrange goes from the root down and lets groups place their children. Both get sizes through
 * GetSizes, which caches what Compute merges from the components of an element. Layout groups are
 * handed this rebuilder, so they can ask for sizes in turn. As resizing makes cached sizes stale,
 * the cache is emptied after each fitted element and each arranged group.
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

// The first enabled component of the type, or null; disabled ones are passed over, so they add
// nothing to the layout.
template <class T>
T* Enabled(const GameObject* go) {
  for (T* c : go->GetComponents<T>())
    if (c->enabled()) return c;
  return nullptr;
}

bool Live(const Transform* t) {
  return t->gameObject()->activeInHierarchy() && !t->gameObject()->IsMarkedForDestroy();
}

}  // namespace

void LayoutRebuilder::Rebuild(RectTransform* root) {
  if (!root || !Live(root)) return;
  LayoutRebuilder fit;
  fit.Fit(root);
  // A fresh rebuilder starts with an empty cache, so no size computed while fitting is reused.
  LayoutRebuilder arrange;
  arrange.Arrange(root);
}

float LayoutRebuilder::CurrentSize(const RectTransform* element, int axis) {
  const Vector2 s = element->rect().size();
  return axis == 0 ? s.x : s.y;
}

void LayoutRebuilder::Fit(RectTransform* rt) {
  // Children are fitted first, because this element's own sizes may be derived from theirs.
  for (Transform* c : rt->children())
    if (auto* child = dynamic_cast<RectTransform*>(c); child && Live(child)) Fit(child);
  if (ContentSizeFitter* f = Enabled<ContentSizeFitter>(rt->gameObject())) {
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
  if (LayoutGroup* g = Enabled<LayoutGroup>(rt->gameObject())) {
    g->Arrange(*this);
    // The group may have resized its children, and sizes that depend on those would be out of
    // date.
    _cache.clear();
  }
  // Runs after this element's own group, so nested groups work with the rectangles it has just
  // given them. Children are visited even when there is no group here.
  for (Transform* c : rt->children())
    if (auto* child = dynamic_cast<RectTransform*>(c); child && Live(child)) Arrange(child);
}

LayoutSizes LayoutRebuilder::GetSizes(RectTransform* element, int axis) {
  const auto key = std::make_pair(element, axis);
  if (auto it = _cache.find(key); it != _cache.end()) return it->second;
  // Compute may call back into GetSizes and add entries, so the result is stored by key afterwards
  // rather than through the iterator from the failed lookup.
  LayoutSizes s = Compute(element, axis);
  _cache[key] = s;
  return s;
}

LayoutSizes LayoutRebuilder::Compute(RectTransform* element, int axis) {
  const GameObject* go = element->gameObject();
  LayoutSizes s;
  if (LayoutGroup* g = Enabled<LayoutGroup>(go)) {
    const LayoutSizes gs = g->CalculateSizes(axis, *this);
    s.min = std::max(s.min, gs.min);
    // Contributions are merged by maximum, not added: a label 120 wide on an image 64 wide prefers
    // 120.
    s.preferred = std::max(s.preferred, gs.preferred);
    s.flexible = std::max(s.flexible, gs.flexible);
  }
  if (Label* l = Enabled<Label>(go)) {
    const Vector2 p = l->PreferredSize();
    s.preferred = std::max(s.preferred, axis == 0 ? p.x : p.y);
  }
  if (Image* im = Enabled<Image>(go)) {
    const Vector2 n = im->NativeSize();
    s.preferred = std::max(s.preferred, axis == 0 ? n.x : n.y);
  }
  if (LayoutElement* le = Enabled<LayoutElement>(go)) {
    const float mn = axis == 0 ? le->minWidth : le->minHeight;
    const float pr = axis == 0 ? le->preferredWidth : le->preferredHeight;
    const float fl = axis == 0 ? le->flexibleWidth : le->flexibleHeight;
    // Replaces the merged value, so it can also lower it. 0 counts as set; a negative value leaves
    // the content's size.
    if (mn >= 0) s.min = mn;
    if (pr >= 0) s.preferred = pr;
    if (fl >= 0) s.flexible = fl;
  }
  // Keeps preferred at or above min: a min of 80 with a preferred of 50 gives 80.
  s.preferred = std::max(s.preferred, s.min);
  return s;
}

}  // namespace engine
