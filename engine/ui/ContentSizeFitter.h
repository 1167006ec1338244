#pragma once
// ContentSizeFitter: resizes its element to what its content asks for (its min or preferred
// layout size) on the chosen axes, keeping the anchors. Scroll views use it on their content.
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class ContentSizeFitter : public Component {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

 private:
  UIComponentMark _uiMark;
};

}  // namespace engine
