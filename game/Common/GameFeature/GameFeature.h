#pragma once
// GameFeature: switches a feature's objects on while the feature is unlocked.
//
// When enabled it listens to the feature's unlocked channel and sets its objects to whether the
// feature is unlocked now; when disabled it stops listening and switches them off. An unlock
// runs onFeatureUnlockedAction, then switches them on. Switching an object: one holding a
// button (on itself or a child) keeps its active state and gets the button's interactable
// state; any other object is activated or deactivated. Then the first particle system under the
// object plays (on) or stops (off). Missing objects are skipped.
#include <vector>

#include "Common/Utils/EventChannels/ScriptableObjects/VoidEventChannelSO.h"
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

namespace Common::GameFeature {

class GameFeature : public engine::Component {
 public:
  std::string featureName;
  engine::Ref<VoidEventChannelSO> featureUnlockEvent;
  engine::SceneEvent<> onFeatureUnlockedAction;
  std::vector<engine::Ref<engine::GameObject>> featureRelatedGameObjects;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  virtual void OnFeatureUnlock();

 private:
  void SetRelatedObjectsOnOff(bool isOn);

  engine::Ref<VoidEventChannelSO> _subscribed;
};

}  // namespace Common::GameFeature
