#pragma once
// HorizontalOrVerticalLayoutGroup: lays its children out in a row (horizontal) or a column
// (vertical), spacing apart, inside the padding.
//
// Along the main axis each child gets a cell: between its min and preferred size when the
// group is smaller than the sum of preferred sizes, else its preferred size plus a share of
// the surplus in proportion to its flexible size. childForceExpand makes every child at least
// flexible 1. With no flexible child the row is placed by childAlignment. Across, a cell is
// the inner size, and a child takes it when flexible, else its preferred size (at most the
// inner size, at least its min), aligned by childAlignment.
//
// childControl{Width,Height}: the group sets the children's sizes on that axis from their
// layout sizes. Without it a child keeps its size (and counts with it), and is aligned inside
// its cell.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0.0f;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;

  LayoutSizes CalculateSizes(int axis, LayoutRebuilder& rb) override;
  void Arrange(LayoutRebuilder& rb) override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}

 private:
  LayoutSizes ChildSizes(RectTransform* child, int axis, LayoutRebuilder& rb) const;
  void ArrangeAxis(int axis, const std::vector<RectTransform*>& children, LayoutRebuilder& rb);
  bool _vertical;
};

}  // namespace engine
