/*
 * Every way of throwing a coin, whether knock, burst or idle timer, ends in SpawnAndEmit, which
 * goes through the virtual Spawn, so an override of Spawn affects them all. Awake must run first,
 * since it supplies the generator that SpawnAndEmit uses.
 */
#include "Objects/Coin/CoinSpawner.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/pool/Pool.h"

namespace Objects::Coin {

void CoinSpawner::Awake() {
  _generator = GetComponent<ShapeGenerator>();
  if (!_generator) _generator = gameObject()->AddComponent<ShapeGenerator>();
}

engine::GameObject* CoinSpawner::Spawn() {
  engine::GameObject* coin = engine::Pool::Spawn(prefab);
  // Listeners run before SpawnAndEmit has placed or thrown the coin.
  OnSpawn.Invoke();
  return coin;
}

engine::GameObject* CoinSpawner::SpawnAndEmit(float emitVel) {
  const ShapePointAndDirection shape = _generator->GeneratePositionAndDirection();
  engine::GameObject* coin = Spawn();
  coin->transform()->SetPosition(shape.position);
  BodyOf(*coin).SetVelocity(shape.direction * emitVel);
  return coin;
}

engine::Rigidbody& CoinSpawner::BodyOf(engine::GameObject& coin) {
  auto* body = coin.GetComponentInChildren<engine::Rigidbody>();
  if (!body) throw engine::MissingReferenceError("the coin " + coin.name() + " has no rigid body");
  return *body;
}

void CoinSpawner::SpawnAlot(int count) {
  if (count <= 0) return;
  StartRoutine(SpawnAlotRoutine(count));
}

engine::Routine CoinSpawner::SpawnAlotRoutine(int count) {
  for (int i = 0; i < count; ++i) {
    // Waiting comes first, so SpawnAlot returns before its first coin exists, and the coins leave
    // on separate physics steps instead of all at one moment.
    co_await engine::Wait::NextPhysicsStep();
    SpawnAndEmit(kBurstEmitSpeed);
  }
}

void CoinSpawner::StartRandomGenerate() {
  _isRandomGenerating = true;
  _timeSinceLastSpawn = 0.0f;
  _nextSpawnTime = kFirstRandomSpawnInterval;
}

void CoinSpawner::StopRandomGenerate() { _isRandomGenerating = false; }

void CoinSpawner::RandomSpawn() {
  // Interval and timer are set before the throw, so the idle state is already consistent when
  // OnSpawn listeners run.
  _nextSpawnTime = engine::Random::Range(RandomSpawnIntervalMin, RandomSpawnIntervalMax);
  _timeSinceLastSpawn = 0.0f;
  SpawnAndEmit(kEmitSpeed);
}

void CoinSpawner::Update() {
  if (!_isRandomGenerating) return;
  if (_timeSinceLastSpawn >= _nextSpawnTime) {
    RandomSpawn();
    return;
  }
  _timeSinceLastSpawn += engine::Time::deltaTime();
}

}  // namespace Objects::Coin
