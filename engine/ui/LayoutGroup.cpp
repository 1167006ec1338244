/*
 * Picks the children a layout group works on, turns its alignment into a fraction and places one
 * child along one axis. These helpers keep no state: they read and write the children's
 * RectTransforms, and derived groups supply the measuring and arranging.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* LayoutGroup::rectTransform() const { return RectTransform::Of(transform()); }

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  const RectTransform* self = rectTransform();
  if (!self) return out;
  for (RectTransform* rt : self->childRects()) {
    // childRects() holds null where a child is a plain transform.
    if (!rt || !rt->gameObject()->activeInHierarchy() || rt->gameObject()->IsMarkedForDestroy()) continue;
    bool ignored = false;
    for (LayoutElement* le : rt->uiParts().layoutElements)
      if (le->enabled() && le->ignoreLayout && !le->IsMarkedForDestroy()) ignored = true;
    if (!ignored) out.push_back(rt);
  }
  return out;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
  // Relies on TextAnchor running row by row in threes: LowerCenter is 7, so 7 % 3 = 1 gives 0.5
  // across and 7 / 3 = 2 gives 1 down.
  const int a = static_cast<int>(childAlignment);
  if (axis == 0) return static_cast<float>(a % 3) * 0.5f;
  return static_cast<float>(a / 3) * 0.5f;
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
  Vector2 aMin = child->anchorMin();
  Vector2 aMax = child->anchorMax();
  const float anchor = axis == 0 ? 0.0f : 1.0f;
  aMin[axis] = anchor;
  aMax[axis] = anchor;
  child->SetAnchors(aMin, aMax);
  Vector2 sd = child->sizeDelta();
  sd[axis] = size;
  child->SetSizeDelta(sd);
  Vector2 ap = child->anchoredPosition();
  const float pivot = child->pivot()[axis];
  // The vertical anchor is the parent's top edge and y points up, so pos counts downwards: pos 10,
  // size 40 and pivot 0.5 give y = -10 - 20 = -30.
  ap[axis] = axis == 0 ? pos + size * pivot : -pos - size * (1.0f - pivot);
  child->SetAnchoredPosition(ap);
}

}  // namespace engine
