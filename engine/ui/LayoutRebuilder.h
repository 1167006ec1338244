#pragma once
// LayoutRebuilder: computes the layout of a tree of UI elements.
//
// Rebuild(root) runs two passes over the active elements below root:
//  1. bottom-up, content size fitters resize their elements to their min or preferred sizes;
//  2. top-down, each layout group places its children in its current rectangle, then the
//     children's own groups place theirs.
// An element's layout sizes come from its LayoutElement where set, else from the largest of
// what its layout group, label (text measure) and image (native size) report; an element
// without any of them reports zero.
// The passes visit only the elements with a fitter or a group (the root keeps the list of them,
// taken again when UI components were added or removed or the hierarchy changed).
#include <map>
#include <utility>

#include "engine/ui/LayoutGroup.h"

namespace engine {

class RectTransform;

class LayoutRebuilder {
 public:
  static void Rebuild(RectTransform* root);

  // The element's sizes along axis (0 horizontal, 1 vertical), cached for this rebuild.
  LayoutSizes GetSizes(RectTransform* element, int axis);
  // The element's current size along axis.
  static float CurrentSize(const RectTransform* element, int axis);

 private:
  void Fit(RectTransform* rt);
  void Arrange(RectTransform* rt);
  LayoutSizes Compute(RectTransform* element, int axis);

  std::map<std::pair<RectTransform*, int>, LayoutSizes> _cache;
};

}  // namespace engine
