#pragma once
// GameFeatureManager: the scene's list of usable features and the unlocked list.
//
// The unlocked list is loaded on first use (IsFeatureUnlocked, or enabling the manager) from
// filename_save through the record store the store factory gives: no file gives an empty list;
// an unreadable file is kept aside by the store ("<name>.bad") and logged, and the run starts
// with an empty list; no store (an unknown format) is logged by the factory and gives an empty
// list. A request (OnFeatureAttemptToUnlock, the handler of featureUnlockRequestEvent) unlocks
// the first usable feature of exactly that name not yet unlocked: its channel is raised, then the
// name is added. The list is written only when the manager is disabled (scene unload or quit),
// "saved" is logged; without a store the file is left as it is.
#include <memory>
#include <string>
#include <vector>

#include "Common/GameFeature/GameFeatureData.h"
#include "Common/GameFeature/GameFeaturesData.h"
#include "Common/GenericSingletonClass.h"
#include "Common/Utils/EventChannels/ScriptableObjects/StringEventChannelSO.h"
#include "engine/core/Ref.h"

namespace Common::GameFeature {

class GameFeatureManager : public GenericSingletonClass<GameFeatureManager> {
 public:
  engine::Ref<StringEventChannelSO> featureUnlockRequestEvent;
  std::vector<Common::Utils::GameFeatureData> usableFeatures;
  std::string filename_save = "gamefeatures.json";

  bool IsFeatureUnlocked(const std::string& featureName);
  void OnFeatureAttemptToUnlock(std::string featureName);

  void OnEnable() override;
  void OnDisable() override;

 private:
  GameFeaturesData& GetUnlockedFeatures();
  void SaveUnlockedFeatures();

  std::shared_ptr<GameFeaturesData> unlockedFeatures;
  engine::Ref<StringEventChannelSO> _subscribed;
};

}  // namespace Common::GameFeature
