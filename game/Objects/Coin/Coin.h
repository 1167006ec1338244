#pragma once
// Coin: the pooled coin's own component; it takes the pool's spawn and despawn callbacks.
//
// Spawn, in order: the trail (when present) emits again, the Hurtable (when present) is armed,
// a spawn clip drawn uniformly from SpawnSound plays when playSpawnSound is set (one-shot on the
// coin's audio source, or at the coin's position without one; an empty list plays and draws
// nothing), a random spin when useRandAngularVelocity is set (x, y, z each drawn in that order
// in [minRandAngularVelocity, maxRandAngularVelocity]), and the flight component is reset (not
// collected, simulated again).
// First contact of a collision: the trail stops emitting.
// Despawn: the body's velocities become zero and DespawnSound plays at the coin's position when
// playDespawnSound is set and a clip is given. DespawnSilently gives the coin back without that
// sound for this one removal; the setting itself is left as the template has it.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/pool/IPoolable.h"

namespace engine {
class Rigidbody;
class TrailRenderer;
}  // namespace engine
namespace Common::AI {
class Hurtable;
}

namespace Objects::Coin {

class CoinMovableToUI;

class Coin : public engine::Component, public engine::IPoolable {
 public:
  int value = 1;
  std::vector<engine::Ref<engine::AudioClip>> SpawnSound;
  engine::Ref<engine::AudioClip> DespawnSound;
  bool useRandAngularVelocity = false;
  float minRandAngularVelocity = 1.0f;
  float maxRandAngularVelocity = 4.0f;
  bool playSpawnSound = true;
  bool playDespawnSound = true;

  // Gives the coin back to the pool at once, without the despawn sound this time.
  void DespawnSilently();

  engine::Rigidbody* rigidbody() const { return _rigidbody.Get(); }
  engine::AudioSource* audioSource() const { return _audioSource.Get(); }
  CoinMovableToUI* movableToUI() const { return _movableToUI.Get(); }

  void Awake() override;
  void OnSpawn() override;
  void OnDespawn() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  engine::Ref<CoinMovableToUI> _movableToUI;
  engine::Ref<engine::Rigidbody> _rigidbody;
  engine::Ref<engine::AudioSource> _audioSource;
  engine::Ref<engine::TrailRenderer> _trail;
  engine::Ref<Common::AI::Hurtable> _hurtable;
  bool _silentDespawn = false;
};

}  // namespace Objects::Coin
