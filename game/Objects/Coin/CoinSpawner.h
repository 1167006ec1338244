#pragma once
// CoinSpawner: takes coins from the pool and throws them out of its object's spawn shape.
//
//  - Spawn() takes one instance of the template (placed, turned and scaled as the template),
//    invokes OnSpawn and returns it; it places nothing.
//  - SpawnAndEmit(v) draws a point and direction from the ShapeGenerator first, then spawns
//    through Spawn(), moves the coin to the point and sets the velocity of the first rigid body
//    on the coin or its children to direction * v. The knocker and the idle mode throw at 6.
//  - SpawnAlot(n) spawns one coin per physics step, n in all, each thrown at 4, from a routine
//    owned by the spawner (it ends with the spawner); n <= 0 spawns nothing; bursts may overlap.
//  - Idle generation: StartRandomGenerate turns it on with the timer at 0 and a first interval
//    of 3 s (whatever the bounds); each frame, once the timer has reached the interval, a coin
//    is thrown, the next interval is drawn in [RandomSpawnIntervalMin, RandomSpawnIntervalMax]
//    and the timer restarts at 0 (that frame's time is not added); otherwise the frame's time is
//    added. StopRandomGenerate turns it off, leaving timer and interval as they are.
//
// The spawner needs a ShapeGenerator on its object: one is added at creation when missing.
#include "Spawner/ShapeGenerator.h"
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Rigidbody;
}

namespace Objects::Coin {

class CoinSpawner : public engine::Component {
 public:
  // Speed of the coins of a knock and of the idle mode, and of a burst's coins.
  static constexpr float kEmitSpeed = 6.0f;
  static constexpr float kBurstEmitSpeed = 4.0f;
  // The wait before the first idle coin.
  static constexpr float kFirstRandomSpawnInterval = 3.0f;

  engine::Ref<engine::Prefab> prefab;
  float RandomSpawnIntervalMin = 3.0f;
  float RandomSpawnIntervalMax = 10.0f;
  engine::SceneEvent<> OnSpawn;

  virtual engine::GameObject* Spawn();
  engine::GameObject* SpawnAndEmit(float emitVel);
  void SpawnAlot(int count);
  void StartRandomGenerate();
  void StopRandomGenerate();
  // Draws the next idle interval, restarts the timer and throws a coin, idle mode or not.
  void RandomSpawn();

  bool isRandomGenerating() const { return _isRandomGenerating; }
  float timeSinceLastSpawn() const { return _timeSinceLastSpawn; }
  float nextSpawnTime() const { return _nextSpawnTime; }
  ShapeGenerator* generator() const { return _generator.Get(); }

  void Awake() override;
  void Update() override;

 protected:
  // The first rigid body on the coin or its children; a coin without one is an error.
  static engine::Rigidbody& BodyOf(engine::GameObject& coin);

 private:
  engine::Routine SpawnAlotRoutine(int count);

  engine::Ref<ShapeGenerator> _generator;
  bool _isRandomGenerating = false;
  float _timeSinceLastSpawn = 0.0f;
  float _nextSpawnTime = 999999.0f;
};

}  // namespace Objects::Coin
