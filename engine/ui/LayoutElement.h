#pragma once
// LayoutElement: sizes that an element reports to the layout group above it, overriding what
// its own content reports. A value below 0 is unset (the content's value is used). With
// ignoreLayout the element is left out of its parent's layout and keeps its own placement.
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class LayoutElement : public Component {
 public:
  bool ignoreLayout = false;
  float minWidth = -1.0f;
  float minHeight = -1.0f;
  float preferredWidth = -1.0f;
  float preferredHeight = -1.0f;
  float flexibleWidth = -1.0f;
  float flexibleHeight = -1.0f;

 private:
  UIComponentMark _uiMark;
};

}  // namespace engine
