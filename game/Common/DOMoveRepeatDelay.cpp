/*
 * Fixes a target once and hands an endless body move towards it to the tween library. Start must
 * set targetPosition before DoWork reads it, and each further DoWork call builds another endless
 * move.
 */
#include "Common/DOMoveRepeatDelay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

void DOMoveRepeatDelay::Start() {
  engine::Transform* t = transform();
  // With zOffset 2 on an object scaled by 3 along z, the local target is 6 units ahead; the world
  // one is 2 units along z.
  targetPosition = isLocal ? t->TransformPoint({0.0f, 0.0f, zOffset}) : t->position() + engine::Vector3(0.0f, 0.0f, zOffset);
  DoWork();
}

void DOMoveRepeatDelay::DoWork() {
  auto* body = GetComponent<engine::Rigidbody>();
  engine::Tween move = engine::Tween::MoveBody(body, targetPosition, duration);
  move.SetEase(engine::Ease::InOutQuad).OnRewind([this] { onEndMove.Invoke(); });
  if (isDelayOnlyFirstTime) {
    move.SetLoops(-1, engine::LoopType::Yoyo).SetDelay(delay).OnPlay([this] { onStartMove.Invoke(); });
    return;
  }
  engine::Sequence sequence = engine::Tween::Sequence();
  sequence.Append(move);
  sequence.InsertCallback(0.0f, [this] { onStartMove.Invoke(); });
  sequence.SetLoops(-1, engine::LoopType::Yoyo).SetDelay(delay);
  sequence.Play();
}
