#pragma once
// PlayerDataManager<T>: a record store that saves one record of type T under a file name and
// loads it back. Stores keep no state between calls; callers make one, use it and drop it.
#include <memory>
#include <string>
#include <type_traits>

#include "Common/Player/PlayerData.h"

namespace Common::Player {

template <class T>
class PlayerDataManager {
  static_assert(std::is_base_of_v<PlayerData, T>, "a record store holds records derived from PlayerData");

 public:
  virtual ~PlayerDataManager() = default;
  // Writes the record.
  virtual void SaveData(const T& data, const std::string& filename) = 0;
  // Reads a record, or returns null when there is none.
  virtual std::shared_ptr<T> LoadData(const std::string& filename) = 0;
};

}  // namespace Common::Player
