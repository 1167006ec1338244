#pragma once
// ShopDataConverter: between the saved shop (ShopData, ShopItemData) and the shop's data
// objects (ShopDataObject, ShopItemDataObject), looking definitions up in the catalogue.
//
// A saved entry whose GUID names no definition becomes an entry without one that carries a copy
// of its record (ShopItemDataObject::unresolvedRecord); converted back, it gives that record
// again, unchanged.
#include <memory>

#include "Common/Item/PlainData/ItemDataConverter.h"
#include "Common/Shop/PlainData/ShopData.h"
#include "Common/Shop/PlainData/ShopItemData.h"
#include "Common/Shop/ScirptableObjects/ShopDataObject.h"
#include "Common/Shop/ShopItemDataObject.h"

namespace Common::Shop::PlainData {

class ShopDataConverter : public Common::Item::PlainData::ItemDataConverter {
 public:
  explicit ShopDataConverter(engine::Ref<Common::Item::ScriptableObjects::ItemDatabaseSO> database)
      : ItemDataConverter(std::move(database)) {}

  using ItemDataConverter::ConvertFrom;

  // GUID object shared with the definition, Version = version, stock and price copied.
  std::shared_ptr<ShopItemData> ConvertFrom(const std::shared_ptr<ShopItemDataObject>& entry);
  // Definition looked up (may be absent), version, price and stock copied.
  std::shared_ptr<ShopItemDataObject> ConvertFrom(const std::shared_ptr<ShopItemData>& data);
  // Every entry in order, the records and the version.
  // records is the data object's records list (the same record objects). The data object must
  // be live.
  std::shared_ptr<ShopData> ConvertFrom(const engine::Ref<ScirptableObjects::ShopDataObject>& shop);
  // A new data object with the converted entries, the saved records and the saved version.
  std::shared_ptr<ScirptableObjects::ShopDataObject> ConvertFrom(const std::shared_ptr<ShopData>& data);
};

}  // namespace Common::Shop::PlainData
