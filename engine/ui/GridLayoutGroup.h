#pragma once
// GridLayoutGroup: lays its children out in cells of cellSize, spacing apart, inside the
// padding, filling rows first (startAxis Horizontal) or columns first, from the upper-left
// corner. The number of columns (rows) is fixed by the constraint, or, with Flexible, as many
// as fit in the group's width (height). The block of cells is placed by childAlignment.
// Children are sized to the cell.
#include "engine/math/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vector2 cellSize{100.0f, 100.0f};
  Vector2 spacing;
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  LayoutSizes CalculateSizes(int axis, LayoutRebuilder& rb) override;
  void Arrange(LayoutRebuilder& rb) override;

  // Columns and rows used for `count` children in the current rectangle.
  void GridShape(int count, int& columns, int& rows) const;
};

}  // namespace engine
