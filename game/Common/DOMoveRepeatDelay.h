#pragma once
// DOMoveRepeatDelay: moves its physics body back and forth forever. Before the first frame it
// takes the target, zOffset ahead along the object's own forward axis (scale applied) when
// isLocal is set, else zOffset along world z, and starts an endless yoyo move of the body there
// over `duration` (ease in-out quadratic) after a start delay of `delay`; onEndMove fires each
// time the move comes back to its start, onStartMove when it starts playing. With
// isDelayOnlyFirstTime off the move is wrapped in an endless yoyo sequence with onStartMove as a
// callback at its time 0 and the sequence carries the start delay.
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/math/Vector3.h"

class DOMoveRepeatDelay : public engine::Component {
 public:
  float delay = 0.0f;
  float duration = 0.0f;
  float zOffset = 0.0f;
  bool isLocal = true;
  bool isDelayOnlyFirstTime = false;
  engine::SceneEvent<> onStartMove;
  engine::SceneEvent<> onEndMove;
  // Computed before the first frame.
  engine::Vector3 targetPosition;

  // Starts the endless move (needs a rigid body on the object).
  void DoWork();

  void Start() override;
};
