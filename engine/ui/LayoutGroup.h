#pragma once
// LayoutGroup: base of the components that place and size the children of their element.
// The UI module lays out every canvas before it hit-tests and before it draws (see
// LayoutRebuilder). Children that are inactive or whose LayoutElement ignores layout are left
// alone. A group places its children by their top-left corner: it sets their anchors to the
// parent's top-left point and writes their anchored positions and sizes.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class RectTransform;
class LayoutRebuilder;

// What an element asks for along one axis.
struct LayoutSizes {
  float min = 0.0f;
  float preferred = 0.0f;
  float flexible = 0.0f;
};

struct RectOffset {
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
};

class LayoutGroup : public Component {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  RectTransform* rectTransform() const;
  // The children this group lays out, in sibling order.
  std::vector<RectTransform*> LayoutChildren() const;

  // The group's own sizes along axis (0 horizontal, 1 vertical), from its children.
  virtual LayoutSizes CalculateSizes(int axis, LayoutRebuilder& rb) = 0;
  // Places the children inside the group's current rectangle.
  virtual void Arrange(LayoutRebuilder& rb) = 0;

 protected:
  // The alignment along axis as a fraction: 0 left/top, 0.5 centre, 1 right/bottom.
  float AlignmentOnAxis(int axis) const;
  // Puts child's top-left edge at pos from the parent's left/top edge along axis, size wide.
  static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);

 private:
  UIComponentMark _uiMark;
};

}  // namespace engine
