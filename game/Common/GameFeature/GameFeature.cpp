/*
 * Ties a feature's scene objects to the manager's unlocked list and to the feature's channel.
 * OnEnable subscribes and then asks the manager for the present state; that answer and a later
 * unlock both end in SetRelatedObjectsOnOff.
 */
#include "Common/GameFeature/GameFeature.h"

#include "Common/GameFeature/GameFeatureManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"

namespace Common::GameFeature {

void GameFeature::OnEnable() {
  if (featureUnlockEvent) {
    engine::Ref<GameFeature> self(this);
    featureUnlockEvent->OnEventRaised.AddKeyed(this, [self] {
      if (self) self->OnFeatureUnlock();
    });
    // Keeps the channel really subscribed to, so OnDisable removes the handler from it even if
    // featureUnlockEvent is reassigned in between.
    _subscribed = featureUnlockEvent;
  }
  // Instance() can be null while a scene unloads or the application quits; the feature then counts
  // as locked.
  GameFeatureManager* manager = GameFeatureManager::Instance();
  SetRelatedObjectsOnOff(manager && manager->IsFeatureUnlocked(featureName));
}

void GameFeature::OnDisable() {
  if (_subscribed) _subscribed->OnEventRaised.RemoveKeyed(this);
  _subscribed.Reset();
  SetRelatedObjectsOnOff(false);
}

void GameFeature::OnFeatureUnlock() {
  onFeatureUnlockedAction.Invoke();
  SetRelatedObjectsOnOff(true);
}

void GameFeature::SetRelatedObjectsOnOff(bool isOn) {
  for (const engine::Ref<engine::GameObject>& ref : featureRelatedGameObjects) {
    engine::GameObject* go = ref.Get();
    if (!go) continue;
    if (auto* button = go->GetComponentInChildren<engine::Button>(true)) button->SetInteractable(isOn);
    else go->SetActive(isOn);
    auto* particles = go->GetComponentInChildren<engine::ParticleSystem>();
    if (!particles) continue;
    if (isOn) particles->Play();
    else particles->Stop();
  }
}

}  // namespace Common::GameFeature
