/*
 * Runs a patrol as one endless routine that walks to a point, waits there and picks the next.
 * StartWork and StopWork guard it with _isPatrolling, so two patrols never run at once. The target
 * outlives a stop, so a later StartWork heads for the same point again.
 */
#include "Common/AI/PatrolBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/math/Vector3.h"

namespace Common::AI {

namespace {
constexpr float kArrivalDistance = 0.1f;
constexpr float kTurnRate = 5.0f;
}  // namespace

void PatrolBehavior::StartWork() {
  if (_isPatrolling) return;
  _patrolCoroutine = StartRoutine(PatrolCoroutine());
  _isPatrolling = true;
}

void PatrolBehavior::StopWork() {
  if (!_isPatrolling || !_patrolCoroutine) return;
  StopRoutine(_patrolCoroutine);
  _isPatrolling = false;
}

void PatrolBehavior::SetRandomTarget() {
  _currentTarget = GetRandomPatrolPoint();
  if (!_currentTarget) engine::Log::Warning("Unable to find patrol point for " + gameObject()->name());
}

engine::Ref<engine::Transform> PatrolBehavior::GetRandomPatrolPoint() {
  if (!patrolPoints || patrolPoints->empty()) {
    engine::Log::Warning("Patrol points are not set.");
    return nullptr;
  }
  std::vector<engine::Ref<engine::Transform>> candidates;
  for (const engine::Ref<engine::Transform>& point : *patrolPoints)
    if (!(point == _currentTarget)) candidates.push_back(point);
  // With a single point that is already the target, nothing is left to draw. The target then
  // becomes null, and the routine's next pass can choose that same point again.
  if (candidates.empty()) return nullptr;
  const int index = engine::Random::Range(0, static_cast<int>(candidates.size()));
  return candidates[static_cast<size_t>(index)];
}

engine::Routine PatrolBehavior::PatrolCoroutine() {
  while (true) {
    if (!_currentTarget) {
      SetRandomTarget();
      co_await engine::Wait::NextFrame();
      // Retries every frame while no point is available, so points assigned later are picked up
      // without a restart.
      continue;
    }
    engine::Transform* self = transform();
    // Read again on each pass, so a moving point is followed.
    const engine::Vector3 target = _currentTarget->position();
    if (engine::Vector3::Distance(self->position(), target) > kArrivalDistance) {
      const float dt = engine::Time::deltaTime();
      const engine::Vector3 next = engine::Vector3::MoveTowards(self->position(), target, moveSpeed * dt);
      self->SetPosition(next);
      const engine::Vector3 direction = (target - next).Normalized();
      // A step that lands exactly on the target leaves no direction to face, so the rotation is
      // kept.
      if (!(direction == engine::Vector3::Zero())) {
        const engine::Quaternion look = engine::Quaternion::LookRotation(direction, engine::Vector3::Up());
        self->SetRotation(engine::Quaternion::Slerp(self->rotation(), look, dt * kTurnRate));
      }
      co_await engine::Wait::NextFrame();
      co_await engine::Wait::NextFrame();
    } else {
      onPointReached.Invoke();
      // Read after onPointReached, so a listener can still change the length of this pause.
      const float wait = waitTime;
      co_await engine::Wait::Seconds(wait);
      // Chosen before onWaitTimeEnd fires, so its listeners see the next target in
      // currentTarget().
      SetRandomTarget();
      onWaitTimeEnd.Invoke();
      co_await engine::Wait::NextFrame();
    }
  }
}

}  // namespace Common::AI
