#pragma once
// MainChannels: the channel assets of the knocking play, one of each logical channel, shared by
// every object of the scenes that name them. They belong to the engine (made on first use, kept
// for the whole run across scene loads), as authored channel assets are.
#include <memory>

#include "Common/Utils/EventChannels/ScriptableObjects/FloatEventChannelSO.h"
#include "Common/Utils/EventChannels/ScriptableObjects/IntEventChannelSO.h"
#include "Common/Utils/EventChannels/ScriptableObjects/StringEventChannelSO.h"
#include "Common/Utils/EventChannels/ScriptableObjects/VoidEventChannelSO.h"
#include "engine/core/Engine.h"
#include "engine/core/Module.h"

namespace scenes {

class MainChannels : public engine::Module {
 public:
  // The knock road: buttons -> knocker -> characters -> knocker.
  std::shared_ptr<VoidEventChannelSO> KnockRequestChannel = std::make_shared<VoidEventChannelSO>("KnockRequestChannel");
  std::shared_ptr<VoidEventChannelSO> TryKnockChannel = std::make_shared<VoidEventChannelSO>("TryKnockChannel");
  std::shared_ptr<VoidEventChannelSO> TrySleepChannel = std::make_shared<VoidEventChannelSO>("TrySleepChannel");
  std::shared_ptr<VoidEventChannelSO> KnockedGroundChannel = std::make_shared<VoidEventChannelSO>("KnockedGroundChannel");
  std::shared_ptr<IntEventChannelSO> KnockCountChannel = std::make_shared<IntEventChannelSO>("KnockCountChannel");
  std::shared_ptr<FloatEventChannelSO> KnockProgressChannel = std::make_shared<FloatEventChannelSO>("KnockProgressChannel");
  std::shared_ptr<FloatEventChannelSO> KnockSpeedChangeEvent = std::make_shared<FloatEventChannelSO>("KnockSpeedChangeEvent");
  // The name road: the text-entry dialog -> knocker.
  std::shared_ptr<StringEventChannelSO> KnockerNameChannel = std::make_shared<StringEventChannelSO>("KnockerNameChannel");
  // The coin road: a coin arriving at the counter -> wallet -> counter.
  std::shared_ptr<IntEventChannelSO> CoinChangeChannel = std::make_shared<IntEventChannelSO>("CoinChangeChannel");
  std::shared_ptr<IntEventChannelSO> CoinUpdatedChannel = std::make_shared<IntEventChannelSO>("CoinUpdatedChannel");
  // Start-up: raised once the player record is applied.
  std::shared_ptr<VoidEventChannelSO> PlayerDataReadyChannel = std::make_shared<VoidEventChannelSO>("PlayerDataReadyChannel");
  // Game features: a feature name asked to unlock.
  std::shared_ptr<StringEventChannelSO> FeatureUnlockRequestChannel =
      std::make_shared<StringEventChannelSO>("FeatureUnlockRequestChannel");

  // The running engine's channels.
  static MainChannels& Get() { return engine::Engine::Instance().GetModule<MainChannels>(); }
};

}  // namespace scenes
