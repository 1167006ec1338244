/*
 * Spawns entities in repeated rounds at randomly drawn points and sets each one patrolling if it
 * can. The _spawning flag keeps a second StartSpawning from running a parallel routine, and
 * StopSpawning clears it so that spawning can start again.
 */
#include "Common/AI/TimedRandomPositionEntitySpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/pool/Pool.h"

void TimedRandomPositionEntitySpawner::Start() {
  // A negative time turns the automatic start off; StartSpawning must then be called from
  // elsewhere.
  if (autoStartTime < 0.0f) return;
  Invoke("StartSpawning", autoStartTime, [this] { StartSpawning(); });
}

void TimedRandomPositionEntitySpawner::StartSpawning() {
  if (_spawning) return;
  _spawning = true;
  _spawnCoroutine = StartRoutine(SpawnEntities());
}

void TimedRandomPositionEntitySpawner::StopSpawning() {
  if (!_spawning || !_spawnCoroutine) return;
  _spawning = false;
  StopRoutine(_spawnCoroutine);
}

engine::Vector3 TimedRandomPositionEntitySpawner::GetRandomSpawnPosition() {
  if (!spawnPoints || spawnPoints->empty()) {
    engine::Log::Error("No spawn points assigned!");
    return engine::Vector3::Zero();
  }
  const int index = engine::Random::Range(0, static_cast<int>(spawnPoints->size()));
  return (*spawnPoints)[static_cast<size_t>(index)]->position();
}

engine::Routine TimedRandomPositionEntitySpawner::SpawnEntities() {
  while (_spawning) {
    OnBeginSpawn.Invoke();
    for (int i = 0; i < entitiesToSpawn; ++i) {
      const engine::Vector3 position = GetRandomSpawnPosition();
      engine::GameObject* entity = engine::Pool::Spawn(entityPrefab, position, engine::Quaternion::Identity());
      entity->transform()->SetParent(transform(), true);
      if (auto* patrol = entity->GetComponent<Common::AI::PatrolBehavior>()) {
        // Assigned before StartWork, because the patrol draws its targets from this array.
        patrol->patrolPoints = spawnPoints;
        patrol->StartWork();
      }
      // Spreads the round evenly: 5 entities over 10 s are 2 s apart. The last one is also
      // followed by a gap, so delayBetweenSpawns comes on top of the full 10 s.
      const float gap = timeToSpawnAll / static_cast<float>(entitiesToSpawn);
      co_await engine::Wait::Seconds(gap);
    }
    const float delay = delayBetweenSpawns;
    co_await engine::Wait::Seconds(delay);
  }
}
