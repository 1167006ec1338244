#pragma once
// ObjectMoveToUI: flies a scene object to where a UI element is shown.
//
// The end point is fixed when the flight starts: the target rectangle's world position as a
// viewport point of the parameters' UI camera (x, y on the screen, z its distance from that
// camera), taken back into the world through the main camera. The object's world position moves
// there over flyTime while its local scale goes to its world scale at the start times
// finalScale, both with the tweens' default ease; the completion runs when the move ends.
// A missing target, UI camera or main camera throws MissingReferenceError (nothing moves).
#include <functional>

#include "Objects/MoveToUIParam.h"
#include "engine/core/GameObject.h"

class ObjectMoveToUI {
 public:
  static void MoveToUI(engine::GameObject* objectToMove, const MoveToUIParam& param, std::function<void()> onComplete);
};
