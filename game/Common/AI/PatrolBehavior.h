#pragma once
// PatrolBehavior: walks its object between patrol points, pausing at each.
//
// The patrol routine, until stopped:
//  - no target: pick one (SetRandomTarget) and wait a frame;
//  - target further than 0.1: step toward it by at most moveSpeed * frame time (never past
//    it), turn toward it (slerp by frame time * 5, up = world up), then wait two frames, so the
//    object advances on every second frame;
//  - target within 0.1: fire onPointReached, wait waitTime seconds, pick another target, fire
//    onWaitTimeEnd, wait a frame.
// A new target is drawn uniformly among the points other than the current target.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

namespace Common::AI {

// An array of scene points shared by reference: the spawner hands its own array to every
// entity, so they all see the same one. Null counts as empty.
using TransformArray = std::shared_ptr<std::vector<engine::Ref<engine::Transform>>>;

class PatrolBehavior : public engine::Component {
 public:
  TransformArray patrolPoints;
  // Distance of one movement step per second of frame time.
  float moveSpeed = 3.0f;
  float waitTime = 2.0f;
  engine::SceneEvent<> onPointReached;
  engine::SceneEvent<> onWaitTimeEnd;

  // Starts the patrol routine unless it is patrolling.
  void StartWork();
  // Stops the patrol routine when it is patrolling.
  void StopWork();
  void SetRandomTarget();
  // A point other than the current target, drawn uniformly (engine::Random), or none: with no
  // points at all it warns "Patrol points are not set.".
  engine::Ref<engine::Transform> GetRandomPatrolPoint();

  const engine::Ref<engine::Transform>& currentTarget() const { return _currentTarget; }
  bool isPatrolling() const { return _isPatrolling; }

 private:
  engine::Routine PatrolCoroutine();

  engine::Ref<engine::Transform> _currentTarget;
  engine::RoutineHandle _patrolCoroutine;
  bool _isPatrolling = false;
};

}  // namespace Common::AI
