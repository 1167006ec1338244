/*
 * Readies a pooled coin each time it comes out and quiets it when it goes back. Awake looks up the
 * components that the later callbacks reuse; trail, audio source, Hurtable and flight component
 * may be absent, but a rigidbody must exist. DespawnSilently talks to OnDespawn through a flag.
 */
#include "Objects/Coin/Coin.h"

#include "Common/AI/Hurtable.h"
#include "Objects/Coin/CoinMovableToUI.h"
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/pool/Pool.h"
#include "engine/render/TrailRenderer.h"

namespace Objects::Coin {

void Coin::Awake() {
  _movableToUI = GetComponent<CoinMovableToUI>();
  _rigidbody = GetComponentInChildren<engine::Rigidbody>(true);
  _audioSource = GetComponent<engine::AudioSource>();
  _trail = GetComponentInChildren<engine::TrailRenderer>(true);
  _hurtable = GetComponent<Common::AI::Hurtable>();
}

void Coin::OnSpawn() {
  if (_trail) _trail->emitting = true;
  if (_hurtable) _hurtable->canHurt = true;
  if (playSpawnSound && !SpawnSound.empty()) {
    // The upper end must stay out of the draw: with three clips the index is 0, 1 or 2.
    const int index = engine::Random::Range(0, static_cast<int>(SpawnSound.size()));
    const engine::Ref<engine::AudioClip>& clip = SpawnSound[static_cast<size_t>(index)];
    if (_audioSource) _audioSource->PlayOneShot(clip);
    else engine::AudioSource::PlayClipAtPoint(clip, transform()->position());
  }
  if (useRandAngularVelocity) {
    const float x = engine::Random::Range(minRandAngularVelocity, maxRandAngularVelocity);
    const float y = engine::Random::Range(minRandAngularVelocity, maxRandAngularVelocity);
    const float z = engine::Random::Range(minRandAngularVelocity, maxRandAngularVelocity);
    _rigidbody->SetAngularVelocity({x, y, z});
  }
  if (_movableToUI) _movableToUI->reset();
}

void Coin::OnDespawn() {
  // Read and cleared at once, so the flag covers this removal only and a reused coin can sound
  // again.
  const bool silent = _silentDespawn;
  _silentDespawn = false;
  // The same body serves the coin's next use, which would otherwise begin with the old motion.
  _rigidbody->SetVelocity(engine::Vector3::Zero());
  _rigidbody->SetAngularVelocity(engine::Vector3::Zero());
  if (playDespawnSound && !silent && DespawnSound)
    engine::AudioSource::PlayClipAtPoint(DespawnSound, transform()->position());
}

void Coin::DespawnSilently() {
  // Set before the despawn, because OnDespawn reads it.
  _silentDespawn = true;
  engine::Pool::Despawn(gameObject());
  _silentDespawn = false;  // also when the coin was not out of the pool
}

void Coin::OnCollisionEnter(const engine::Collision&) {
  if (_trail) _trail->emitting = false;
}

}  // namespace Objects::Coin
