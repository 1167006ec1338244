#pragma once
// MovableToUI: a collectable that flies to a UI element when collected.
//
// OnCollect (once until reset; nothing is logged): OnStartMove fills the missing parameters,
// then the object flies (ObjectMoveToUI) and OnMoveComplete runs when it arrives. A target or
// camera filled in is kept for the object's later lives.
#include "Objects/ICollectable.h"
#include "Objects/MoveToUIParam.h"

class MovableToUI : public Objects::ICollectable {
 public:
  MoveToUIParam param;

  void OnCollect() override;
  virtual void OnStartMove();
  virtual void OnMoveComplete() {}

 protected:
  // What fills an empty camera and target; the base gives none.
  virtual engine::Camera* SetupUICamera() { return nullptr; }
  virtual engine::RectTransform* SetupMoveTarget() { return nullptr; }
};
