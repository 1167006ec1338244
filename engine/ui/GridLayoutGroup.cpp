/*
 * Works out a grid of equal cells and places children in it by index. GridShape is the shared
 * base: CalculateSizes turns its columns and rows into the size to ask for, and Arrange turns them
 * into positions. With a flexible constraint the shape comes from the group's current size along
 * the start axis, so that size must be settled before the other axis is measured.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Rounds up so that a partly filled line counts: 7 children in lines of 3 give (7 + 2) / 3 = 3
// lines.
int CeilDiv(int a, int b) { return b <= 0 ? 0 : (a + b - 1) / b; }

// How many cells of `cell` with `gap` between them fit in `space`.
int Fitting(float space, float cell, float gap) {
  // Guards the division below against a zero or negative step.
  if (cell + gap <= 0.0f) return 1;
  // One gap is added to the space because the last cell has none after it: 320 with cells of 100
  // and gaps of 10 gives 330 / 110 = 3. The small extra keeps an exact fit from being rounded down
  // to one cell fewer, and at least one cell is reported even when none fits.
  return std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / (cell + gap))));
}
}  // namespace

void GridLayoutGroup::GridShape(int count, int& columns, int& rows) const {
  columns = rows = 0;
  if (count <= 0) return;
  const int fixed = std::max(1, constraintCount);
  const RectTransform* rt = rectTransform();
  if (constraint == Constraint::FixedColumnCount) {
    // Fewer children than the constraint shrink the block, so 2 children with 3 fixed columns are
    // aligned as 2 columns and not as 3 with a hole.
    columns = std::min(fixed, count);
    rows = CeilDiv(count, fixed);
  } else if (constraint == Constraint::FixedRowCount) {
    rows = std::min(fixed, count);
    columns = CeilDiv(count, fixed);
  } else if (startAxis == Axis::Horizontal) {
    columns = std::min(count, Fitting(LayoutRebuilder::CurrentSize(rt, 0) - padding.horizontal(), cellSize.x, spacing.x));
    rows = CeilDiv(count, columns);
  } else {
    rows = std::min(count, Fitting(LayoutRebuilder::CurrentSize(rt, 1) - padding.vertical(), cellSize.y, spacing.y));
    columns = CeilDiv(count, rows);
  }
}

LayoutSizes GridLayoutGroup::CalculateSizes(int axis, LayoutRebuilder&) {
  const int n = static_cast<int>(LayoutChildren().size());
  const float cell = cellSize[axis];
  const float gap = spacing[axis];
  const float pad = axis == 0 ? padding.horizontal() : padding.vertical();
  auto span = [&](int cells) { return cells <= 0 ? pad : pad + static_cast<float>(cells) * cell + static_cast<float>(cells - 1) * gap; };
  int columns = 0, rows = 0;
  GridShape(n, columns, rows);
  const int along = axis == 0 ? columns : rows;
  // True only for the axis along which the cell count adapts to the space. The other axis, or a
  // fixed grid, has one definite size, so its minimum and preferred sizes are equal.
  const bool flexibleAxis = constraint == Constraint::Flexible && (axis == 0) == (startAxis == Axis::Horizontal);
  if (flexibleAxis) {
    // One line at the least; a square-ish block preferred.
    const int preferred = n > 0 ? static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))) : 0;
    return {span(std::min(n, 1)), span(preferred), 0.0f};
  }
  return {span(along), span(along), 0.0f};
}

void GridLayoutGroup::Arrange(LayoutRebuilder&) {
  const auto children = LayoutChildren();
  const int n = static_cast<int>(children.size());
  int columns = 0, rows = 0;
  GridShape(n, columns, rows);
  // An empty group has zero columns and rows, which the index arithmetic below would divide by.
  if (n == 0) return;
  const RectTransform* rt = rectTransform();
  const float blockW = static_cast<float>(columns) * cellSize.x + static_cast<float>(columns - 1) * spacing.x;
  const float blockH = static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y;
  const float innerW = LayoutRebuilder::CurrentSize(rt, 0) - padding.horizontal();
  const float innerH = LayoutRebuilder::CurrentSize(rt, 1) - padding.vertical();
  // Alignment shares out the space left over by the whole block, so a partly filled last line is
  // not aligned on its own. A block larger than the inside makes the leftover negative and can
  // start before the padding.
  const float x0 = padding.left + (innerW - blockW) * AlignmentOnAxis(0);
  const float y0 = padding.top + (innerH - blockH) * AlignmentOnAxis(1);
  for (int i = 0; i < n; ++i) {
    // Child 4 in a grid of 3 columns and 2 rows lands in column 1, row 1 when rows fill first, and
    // in column 2, row 0 when columns do.
    const int col = startAxis == Axis::Horizontal ? i % columns : i / rows;
    const int row = startAxis == Axis::Horizontal ? i / columns : i % rows;
    SetChildAlongAxis(children[static_cast<size_t>(i)], 0, x0 + static_cast<float>(col) * (cellSize.x + spacing.x), cellSize.x);
    SetChildAlongAxis(children[static_cast<size_t>(i)], 1, y0 + static_cast<float>(row) * (cellSize.y + spacing.y), cellSize.y);
  }
}

}  // namespace engine
