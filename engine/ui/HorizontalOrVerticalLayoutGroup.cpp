/*
 * Lays children out in one line, with one routine for both directions: the main axis adds children
 * up, the cross axis treats each alone. ChildSizes supplies minimum, preferred and flexible sizes
 * to both measuring and arranging, so the two agree. ArrangeAxis compares the totals from
 * CalculateSizes with the group's actual size and shares out what is missing or left over.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

LayoutSizes HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform* child, int axis, LayoutRebuilder& rb) const {
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  LayoutSizes s;
  if (control) {
    s = rb.GetSizes(child, axis);
  } else {
    // A child whose size is not controlled cannot be squeezed or stretched, so its current size is
    // both its minimum and its preferred size.
    const float size = LayoutRebuilder::CurrentSize(child, axis);
    s = {size, size, 0.0f};
  }
  // Force expand gives a child at least one share of the surplus while keeping a larger share it
  // asks for itself.
  if (expand) s.flexible = std::max(s.flexible, 1.0f);
  return s;
}

LayoutSizes HorizontalOrVerticalLayoutGroup::CalculateSizes(int axis, LayoutRebuilder& rb) {
  const auto children = LayoutChildren();
  // True when the axis is the one children are stacked along: vertical in a vertical group,
  // horizontal in a horizontal one.
  const bool main = (axis == 1) == _vertical;
  const float pad = axis == 0 ? padding.horizontal() : padding.vertical();
  LayoutSizes total{pad, pad, 0.0f};
  for (size_t i = 0; i < children.size(); ++i) {
    const LayoutSizes s = ChildSizes(children[i], axis, rb);
    if (main) {
      // The gap goes before every child but the first, so n children get n - 1 gaps.
      const float gap = i > 0 ? spacing : 0.0f;
      total.min += s.min + gap;
      total.preferred += std::max(s.preferred, s.min) + gap;
      total.flexible += s.flexible;
    } else {
      // Across the line the largest child decides. Padding is added per child here because a
      // maximum, unlike the sum above, would not carry the starting padding along.
      total.min = std::max(total.min, s.min + pad);
      total.preferred = std::max(total.preferred, std::max(s.preferred, s.min) + pad);
      total.flexible = std::max(total.flexible, s.flexible);
    }
  }
  return total;
}

void HorizontalOrVerticalLayoutGroup::Arrange(LayoutRebuilder& rb) {
  const auto children = LayoutChildren();
  // Widths are applied first, so the vertical pass runs with the new widths in place.
  ArrangeAxis(0, children, rb);
  ArrangeAxis(1, children, rb);
}

void HorizontalOrVerticalLayoutGroup::ArrangeAxis(int axis, const std::vector<RectTransform*>& children,
                                                  LayoutRebuilder& rb) {
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const bool main = (axis == 1) == _vertical;
  const float size = LayoutRebuilder::CurrentSize(rectTransform(), axis);
  const float start = axis == 0 ? padding.left : padding.top;
  const float inner = size - (axis == 0 ? padding.horizontal() : padding.vertical());
  const float align = AlignmentOnAxis(axis);

  if (!main) {
    for (RectTransform* c : children) {
      const LayoutSizes s = ChildSizes(c, axis, rb);
      // A flexible child fills the inner size, though it never goes below its minimum and may then
      // overflow the group.
      const float cell = s.flexible > 0 ? std::max(inner, s.min) : std::clamp(inner, s.min, s.preferred);
      const float childSize = control ? cell : LayoutRebuilder::CurrentSize(c, axis);
      SetChildAlongAxis(c, axis, start + (inner - childSize) * align, childSize);
    }
    return;
  }

  const LayoutSizes total = CalculateSizes(axis, rb);
  float pos = start;
  float flexMultiplier = 0.0f;
  float minMaxLerp = 0.0f;
  // The totals already contain the padding, so they are compared with the full size and not with
  // inner.
  const float surplus = size - total.preferred;
  if (surplus > 0) {
    // With nobody to take the surplus, the whole line is shifted by the alignment. Otherwise it is
    // split by weight: 60 spare units over flexible sizes 1 and 2 give 20 and 40.
    if (total.flexible <= 0) pos += surplus * align;
    else flexMultiplier = surplus / total.flexible;
  }
  // Places the group between its minimum and preferred totals: size 150 between 100 and 200 gives
  // 0.5, so a child with minimum 40 and preferred 80 gets 60. Equal totals are skipped to avoid
  // dividing by zero.
  if (total.min != total.preferred)
    minMaxLerp = std::clamp((size - total.min) / (total.preferred - total.min), 0.0f, 1.0f);
  for (RectTransform* c : children) {
    const LayoutSizes s = ChildSizes(c, axis, rb);
    const float cell = s.min + (std::max(s.preferred, s.min) - s.min) * minMaxLerp + s.flexible * flexMultiplier;
    if (control) {
      SetChildAlongAxis(c, axis, pos, cell);
    } else {
      const float own = LayoutRebuilder::CurrentSize(c, axis);
      // The child keeps its own size and is only aligned within the cell it was allotted.
      SetChildAlongAxis(c, axis, pos + (cell - own) * align, own);
    }
    pos += cell + spacing;
  }
}

}  // namespace engine
