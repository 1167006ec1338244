#pragma once
// IsItemDataLoadable: a converter that looks definitions up in a catalogue.
#include "Common/Item/ScriptableObjects/ItemDatabaseSO.h"
#include "engine/core/Ref.h"

namespace Common::Item::ScriptableObjects {

class IsItemDataLoadable {
 public:
  virtual ~IsItemDataLoadable() = default;
  virtual engine::Ref<ItemDatabaseSO> databaseSo() const = 0;
  virtual void SetDatabaseSo(engine::Ref<ItemDatabaseSO> database) = 0;
};

}  // namespace Common::Item::ScriptableObjects
