#pragma once
// TimedRandomPositionEntitySpawner: brings entities out of the pool in timed waves.
//
// A wave fires OnBeginSpawn and spawns entitiesToSpawn entities, timeToSpawnAll /
// entitiesToSpawn seconds apart (the first at once), each at a random spawn point, under the
// spawner (world position kept), with the spawner's own spawnPoints array as its patrol points
// and its patrol started. The next wave begins delayBetweenSpawns seconds after the last wait of
// the previous one: with the defaults, 5 entities 0.6 s apart and a wave every 123 s. Nothing
// limits the number of live entities. With autoStartTime >= 0, StartSpawning is called by name
// that many seconds after the first frame.
#include "Common/AI/PatrolBehavior.h"
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

class TimedRandomPositionEntitySpawner : public engine::Component {
 public:
  engine::Ref<engine::Prefab> entityPrefab;
  float timeToSpawnAll = 3.0f;
  int entitiesToSpawn = 5;
  // Spawn positions, and every spawned entity's patrol points (the same array).
  Common::AI::TransformArray spawnPoints;
  float delayBetweenSpawns = 120.0f;
  engine::SceneEvent<> OnBeginSpawn;
  // Negative: spawning starts only on request.
  float autoStartTime = -1.0f;

  // Starts the waves unless they are running (a restarted spawner begins a wave at once).
  void StartSpawning();
  // Stops the waves at once; entities already out stay out.
  void StopSpawning();
  // The position of a uniformly drawn spawn point; with none, logs "No spawn points assigned!"
  // and returns the origin.
  engine::Vector3 GetRandomSpawnPosition();

  bool isSpawning() const { return _spawning; }

  void Start() override;

 private:
  engine::Routine SpawnEntities();

  bool _spawning = false;
  engine::RoutineHandle _spawnCoroutine;
};
