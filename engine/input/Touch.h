#pragma once
// One finger on the screen, as the input snapshot of the current frame sees it.
#include "engine/math/Vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  // Screen pixels from the bottom-left corner.
  Vector2 position;
  // Movement since the previous frame's snapshot (zero in the Began frame).
  Vector2 deltaPosition;
  // Unscaled seconds since the previous snapshot.
  float deltaTime = 0.0f;
  int tapCount = 1;
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
