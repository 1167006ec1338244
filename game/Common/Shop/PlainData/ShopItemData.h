/*
 * Holds one stock entry as it is saved, with a GUID in the base class in place of the definition,
 * and serves its stock and price through the stackable and valuable interfaces.
 */
#pragma once
// ShopItemData: a saved stock entry,
// {"_assetGuid":{"assetGUID":"..."},"Version":n,"_count":n,"_value":n}.
#include <memory>

#include "Common/Item/AssetGUID.h"
#include "Common/Item/Interfaces/IStackable.h"
#include "Common/Item/Interfaces/IValuable.h"
#include "Common/Item/PlainData/ItemData.h"

namespace Common::Shop::PlainData {

class ShopItemData : public Common::Item::PlainData::ItemData,
                     public Common::Item::Interfaces::IStackable,
                     public Common::Item::Interfaces::IValuable {
 public:
  using Base = Common::Item::PlainData::ItemData;

  ShopItemData() = default;
  ShopItemData(std::shared_ptr<Common::Item::AssetGUID> guid, int version, int count, int value)
      : ItemData(std::move(guid)), Version(version), _count(count), _value(value) {}

  // Serialized marks the private fields, which PlayerPrefsPlayerDataManager skips while it visits
  // the public ones; the GUID is not listed because it belongs to Base.
  template <class V>
  void Fields(V& v) {
    v.Public("Version", Version);
    v.Serialized("_count", _count);
    v.Serialized("_value", _value);
  }

  int Version = 0;

  int Count() const override { return _count; }
  // Stores the number as given and notifies nobody, unlike ShopItemController::SetCount.
  void SetCount(int value) override { _count = value; }
  int Value() const override { return _value; }
  void SetValue(int value) override { _value = value; }

 private:
  int _count = 0;  // the stock
  int _value = 0;  // the price of one piece
};

}  // namespace Common::Shop::PlainData
