#pragma once
// What a pointer handler gets from the UI module: the pointer, where it is, where it went down.
// Positions are screen pixels, lower-left origin, y up.
#include "engine/math/Vector2.h"

namespace engine {

struct PointerEventData {
  int pointerId = 0;
  Vector2 position;
  Vector2 pressPosition;
  // Movement since the previous event of this pointer.
  Vector2 delta;
};

}  // namespace engine
