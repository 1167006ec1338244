/*
 * Holds the unlocked features in one shared object that is loaded once and then changed in place.
 * GetUnlockedFeatures is the way in for queries, requests and enabling, so the object a request
 * changes is the one SaveUnlockedFeatures later hands to the store. A read that fails with an I/O
 * or JSON error ends in an empty list, so callers still get a usable reference.
 */
#include "Common/GameFeature/GameFeatureManager.h"

#include <exception>

#include "UserData/MyPlayerDataManagerInstance.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/ui/TutorialManager.h"

namespace Common::GameFeature {

// Every failure handled here leaves the pointer null and falls through to the last step, which
// makes an empty list. That list then counts as loaded, so the read is not tried again and its
// error is logged once per manager. Exceptions other than IOError and JsonError pass through to
// the caller.
GameFeaturesData& GameFeatureManager::GetUnlockedFeatures() {
  if (unlockedFeatures) return *unlockedFeatures;
  const auto unreadable = [this](const std::exception& e) {
    engine::Log::Error("GameFeatureManager: could not read " + filename_save + ": " + e.what() +
                       "; starting with every feature locked");
  };
  try {
    auto* factory = UserData::MyPlayerDataManagerInstance::Instance();
    auto store = factory ? factory->GetPlayerDataManager<GameFeaturesData>() : nullptr;
    if (store) unlockedFeatures = store->LoadData(filename_save);
    else engine::Log::Error("GameFeatureManager: no record store; every feature starts locked");
  } catch (const engine::IOError& e) {
    unreadable(e);
  } catch (const engine::JsonError& e) {
    unreadable(e);
  }
  if (!unlockedFeatures) unlockedFeatures = std::make_shared<GameFeaturesData>();
  return *unlockedFeatures;
}

bool GameFeatureManager::IsFeatureUnlocked(const std::string& featureName) {
  return GetUnlockedFeatures().HasFeature(featureName);
}

void GameFeatureManager::SaveUnlockedFeatures() {
  // A null pointer means the list was not loaded, so there is nothing to write and the file must
  // not be replaced.
  if (!unlockedFeatures) return;
  auto* factory = UserData::MyPlayerDataManagerInstance::Instance();
  auto store = factory ? factory->GetPlayerDataManager<GameFeaturesData>() : nullptr;
  if (!store) {
    engine::Log::Error("GameFeatureManager: no record store; " + filename_save + " is not saved");
    return;
  }
  store->SaveData(*unlockedFeatures, filename_save);
  engine::Log::Info("saved");
}

// The channel is raised before the name is added, so a listener that calls IsFeatureUnlocked
// during the event still gets false and has to take the event itself as the news. Repeated
// requests match no entry and raise nothing. If two usable features share a name, the first one's
// channel is raised and the second's is not.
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
    featureUnlockRequestEvent->OnEventRaised.Add<&GameFeatureManager::OnFeatureAttemptToUnlock>(this);
    // Remembers the channel actually subscribed to, so OnDisable removes the handler from that one
    // even if featureUnlockRequestEvent has been reassigned since.
    _subscribed = featureUnlockRequestEvent;
  }
  if (auto* tutorial = engine::TutorialManager::Instance()) tutorial->Initialize();
}

void GameFeatureManager::OnDisable() {
  if (_subscribed) _subscribed->OnEventRaised.Remove<&GameFeatureManager::OnFeatureAttemptToUnlock>(this);
  _subscribed.Reset();
  SaveUnlockedFeatures();
}

}  // namespace Common::GameFeature
