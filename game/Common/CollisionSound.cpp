/*
 * Turns a contact into at most one sound: the speed and the clip list are tested first, then a
 * clip is drawn, and last the way to play it is chosen by whether Awake found a source.
 */
#include "Common/CollisionSound.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/physics/Collision.h"

void CollisionSound::Awake() { _audioSource = GetComponent<engine::AudioSource>(); }

void CollisionSound::OnCollisionEnter(const engine::Collision& collision) {
  // Compares the full relative speed, whatever its direction: at the default threshold 0.9 is
  // silent and 1.0 plays.
  if (collision.relativeVelocity().Magnitude() < velThresholdToPlay) return;
  if (collisionClip.empty()) return;
  const int index = engine::Random::Range(0, static_cast<int>(collisionClip.size()));
  const engine::Ref<engine::AudioClip>& clip = collisionClip[static_cast<size_t>(index)];
  if (!_audioSource) {
    engine::AudioSource::PlayClipAtPoint(clip, transform()->position());
    return;
  }
  _audioSource->PlayOneShot(clip);
}
