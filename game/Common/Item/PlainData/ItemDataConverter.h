#pragma once
// ItemDataConverter: turns a definition into its saved reference and a reference back into the
// catalogue's definition. Base of the inventory and shop converters.
#include <memory>

#include "Common/Item/PlainData/ItemData.h"
#include "Common/Item/ScriptableObjects/IsConvertibleWithItemDatabase.h"
#include "Common/Item/ScriptableObjects/ItemDataSO.h"
#include "Common/Item/ScriptableObjects/ItemDatabaseSO.h"
#include "engine/core/Ref.h"

namespace Common::Item::PlainData {

class ItemDataConverter
    : public ScriptableObjects::IsConvertibleWithItemDatabase<std::shared_ptr<ItemData>,
                                                              engine::Ref<ScriptableObjects::ItemDataSO>> {
 public:
  ItemDataConverter() = default;
  explicit ItemDataConverter(engine::Ref<ScriptableObjects::ItemDatabaseSO> database)
      : _databaseSo(std::move(database)) {}

  // A new reference sharing the definition's own GUID record. The definition must be live.
  std::shared_ptr<ItemData> ConvertFrom(const engine::Ref<ScriptableObjects::ItemDataSO>& item) override;
  // The catalogue's definition for the reference's GUID, or null.
  engine::Ref<ScriptableObjects::ItemDataSO> ConvertFrom(const std::shared_ptr<ItemData>& data) override;

  engine::Ref<ScriptableObjects::ItemDatabaseSO> databaseSo() const override { return _databaseSo; }
  void SetDatabaseSo(engine::Ref<ScriptableObjects::ItemDatabaseSO> database) override {
    _databaseSo = std::move(database);
  }

 protected:
  // The catalogue's definition for guid (null without a catalogue or a match).
  engine::Ref<ScriptableObjects::ItemDataSO> Lookup(const std::shared_ptr<Common::Item::AssetGUID>& guid) const;

 private:
  engine::Ref<ScriptableObjects::ItemDatabaseSO> _databaseSo;
};

}  // namespace Common::Item::PlainData
