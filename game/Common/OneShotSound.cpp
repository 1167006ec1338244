#include "Common/OneShotSound.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

void OneShotSound::PlayClipAtPoint(const engine::Ref<engine::AudioClip>& clip, const engine::Vector3& position,
                                   float volume, float spatialBlend) {
  engine::GameObject* go = nullptr;
  engine::AudioSource* source = nullptr;
  {
    // Fields first, then OnEnable: the source must not play on its own when it wakes.
    engine::ActivationBatch batch;
    go = engine::Engine::Instance().ActiveScene().CreateGameObject("One shot audio");
    go->transform()->SetPosition(position);
    source = go->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->clip = clip;
    source->spatialBlend = spatialBlend;
    source->SetVolume(volume);
  }
  source->Play();
  const float length = clip ? clip->length() : 0.0f;
  engine::Destroy(go, length * std::max(engine::Time::timeScale(), 0.01f));
}
