#include "Common/GameFeature/GameFeatureManager.h"

#include <exception>

#include "UserData/MyPlayerDataManagerInstance.h"
#include "engine/core/Log.h"
#include "engine/ui/TutorialManager.h"

namespace Common::GameFeature {

GameFeaturesData& GameFeatureManager::GetUnlockedFeatures() {
  if (unlockedFeatures) return *unlockedFeatures;
  try {
    auto store = UserData::MyPlayerDataManagerInstance::Instance()->GetPlayerDataManager<GameFeaturesData>();
    if (store) unlockedFeatures = store->LoadData(filename_save);
  } catch (const std::exception& e) {
    engine::Log::Error("GameFeatureManager: could not read " + filename_save + ": " + e.what() +
                       "; starting with every feature locked");
  }
  if (!unlockedFeatures) unlockedFeatures = std::make_shared<GameFeaturesData>();
  return *unlockedFeatures;
}

bool GameFeatureManager::IsFeatureUnlocked(const std::string& featureName) {
  return GetUnlockedFeatures().HasFeature(featureName);
}

void GameFeatureManager::SaveUnlockedFeatures() {
  if (!unlockedFeatures) return;
  auto store = UserData::MyPlayerDataManagerInstance::Instance()->GetPlayerDataManager<GameFeaturesData>();
  if (!store) return;  // the factory has logged why
  store->SaveData(*unlockedFeatures, filename_save);
  engine::Log::Info("saved");
}

void GameFeatureManager::OnFeatureAttemptToUnlock(std::string featureName) {
  GameFeaturesData& unlocked = GetUnlockedFeatures();
  for (const Common::Utils::GameFeatureData& feature : usableFeatures) {
    if (feature.featureName != featureName || unlocked.HasFeature(featureName)) continue;
    if (feature.OnFeatureUnlockedEventChannel) feature.OnFeatureUnlockedEventChannel->RaiseEvent();
    unlocked.AddFeature(feature);
    return;
  }
}

void GameFeatureManager::OnEnable() {
  GetUnlockedFeatures();
  if (featureUnlockRequestEvent) {
    featureUnlockRequestEvent->OnEventRaised.Add(this, &GameFeatureManager::OnFeatureAttemptToUnlock);
    _subscribed = featureUnlockRequestEvent;
  }
  if (auto* tutorial = engine::TutorialManager::Instance()) tutorial->Initialize();
}

void GameFeatureManager::OnDisable() {
  if (_subscribed) _subscribed->OnEventRaised.Remove(this, &GameFeatureManager::OnFeatureAttemptToUnlock);
  _subscribed.Reset();
  SaveUnlockedFeatures();
}

}  // namespace Common::GameFeature
