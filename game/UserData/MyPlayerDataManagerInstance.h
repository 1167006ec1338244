#pragma once
// MyPlayerDataManagerInstance: the scene-singleton factory of record stores. dataFormat (JSON
// unless the scene sets PlayerPrefs) selects the kind; every GetPlayerDataManager call makes a
// new store. A format value outside the enumeration logs an error and gives null: callers then
// treat a load as no record, and a save writes nothing.
#include <memory>
#include <string>

#include "Common/GenericSingletonClass.h"
#include "Common/Player/FilePlayerDataManager.h"
#include "Common/Player/PlayerDataManager.h"
#include "Common/Player/PlayerPrefsPlayerDataManager.h"
#include "UserData/PlayerDataFormat.h"
#include "engine/core/Log.h"

namespace UserData {

class MyPlayerDataManagerInstance : public GenericSingletonClass<MyPlayerDataManagerInstance> {
 public:
  PlayerDataFormat dataFormat = PlayerDataFormat::JSON;

  template <class T>
  std::unique_ptr<Common::Player::PlayerDataManager<T>> GetPlayerDataManager() const {
    switch (dataFormat) {
      case PlayerDataFormat::JSON: return std::make_unique<Common::Player::FilePlayerDataManager<T>>();
      case PlayerDataFormat::PlayerPrefs: return std::make_unique<Common::Player::PlayerPrefsPlayerDataManager<T>>();
    }
    engine::Log::Error("MyPlayerDataManagerInstance: unknown data format " +
                       std::to_string(static_cast<int>(dataFormat)) + "; no record store");
    return nullptr;
  }
};

}  // namespace UserData
