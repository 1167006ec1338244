#pragma once
// RectMask: cuts the drawing and the pointer input of everything below its element to the
// element's rectangle (the viewport of a scroll view).
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class RectMask : public Component {
 private:
  UIComponentMark _uiMark;
};

}  // namespace engine
