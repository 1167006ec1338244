/*
 * Maps a UI position through two cameras into a world point and starts a move and a scale tween of
 * equal length towards it.
 */
#include "Objects/ObjectMoveToUI.h"

#include "engine/core/Errors.h"
#include "engine/tween/Tween.h"

MoveToUIParam::MoveToUIParam(engine::Ref<engine::RectTransform> target_, float finalScale_, float flyTime_)
    : target(std::move(target_)), finalScale(finalScale_), flyTime(flyTime_) {}

void ObjectMoveToUI::MoveToUI(engine::GameObject* objectToMove, const MoveToUIParam& param,
                              std::function<void()> onComplete) {
  engine::Camera* worldCamera = engine::Camera::main();
  if (!worldCamera) throw engine::MissingReferenceError("no main camera to fly through");
  const engine::Vector3 viewport = param.UICamera->WorldToViewportPoint(param.target->position());
  const engine::Vector3 end = worldCamera->ViewportToWorldPoint(viewport);
  engine::Transform* t = objectToMove->transform();
  // Read once at the start: a world scale of 2 with finalScale 0.1 gives a local scale of 0.2 on
  // arrival.
  const engine::Vector3 endScale = t->lossyScale() * param.finalScale;
  engine::Tween move = engine::Tween::Move(t, end, param.flyTime);
  engine::Tween::Scale(t, endScale, param.flyTime);
  if (onComplete) move.OnComplete(std::move(onComplete));
}
