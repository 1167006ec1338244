/*
 * Turns the first collect into a flight to the UI, with a callback that does nothing once the
 * collectable has been destroyed.
 */
#include "Objects/MovableToUI.h"

#include "Objects/ObjectMoveToUI.h"

void MovableToUI::OnCollect() {
  if (_hasCollected) return;
  _hasCollected = true;
  OnStartMove();
  engine::Ref<MovableToUI> self(this);
  ObjectMoveToUI::MoveToUI(gameObject(), param, [self] {
    if (self) self->OnMoveComplete();
  });
}

void MovableToUI::OnStartMove() {
  if (!param.target) param.target = SetupMoveTarget();
  if (!param.UICamera) param.UICamera = SetupUICamera();
}
