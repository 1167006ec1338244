/*
 * Builds a temporary object in the active scene, starts its source by hand and schedules its
 * removal, so the caller has nothing to hold or clean up.
 */
#include "Common/OneShotSound.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

void OneShotSound::PlayClipAtPoint(const engine::Ref<engine::AudioClip>& clip, const engine::Vector3& position,
                                   float volume, float spatialBlend) {
  engine::GameObject* go = engine::Engine::Instance().ActiveScene().CreateGameObject("One shot audio");
  go->transform()->SetPosition(position);
  // Fields first, then OnEnable: the source must not play on its own when it wakes.
  auto* source = go->AddComponent<engine::AudioSource>([&](engine::AudioSource& s) {
    s.playOnAwake = false;
    s.clip = clip;
    s.spatialBlend = spatialBlend;
    s.SetVolume(volume);
  });
  source->Play();
  const float length = clip ? clip->length() : 0.0f;
  // A 2-second clip at time scale 0.5 gives a delay of 1; at time scale 0 the floor gives 0.02
  // instead of 0.
  engine::Destroy(go, length * std::max(engine::Time::timeScale(), 0.01f));
}
