#pragma once
// GameFeatureData: one feature that play can unlock: its name (compared exactly) and the channel
// raised once when it is unlocked (each feature has its own).
#include <string>

#include "Common/Utils/EventChannels/ScriptableObjects/VoidEventChannelSO.h"
#include "engine/core/Ref.h"

namespace Common::Utils {

class GameFeatureData {
 public:
  std::string featureName;
  engine::Ref<VoidEventChannelSO> OnFeatureUnlockedEventChannel;
};

}  // namespace Common::Utils
