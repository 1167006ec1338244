#pragma once
// RectMask: cuts the drawing and the pointer input of everything below its element to the
// element's rectangle (the viewport of a scroll view).
#include "engine/core/Component.h"

namespace engine {

class RectMask : public Component {};

}  // namespace engine
