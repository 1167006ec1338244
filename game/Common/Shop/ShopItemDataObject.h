#pragma once
// ShopItemDataObject: one stock entry of the shop, a definition with its price and stock.
// Also the entry snapshot inside saved transaction records:
//   {"item":{"instanceID":n},"version":n,"_Count":n,"_value":n}
#include <cstddef>
#include <memory>

#include "Common/Item/Interfaces/IStackable.h"
#include "Common/Item/Interfaces/IValuable.h"
#include "Common/Item/ScriptableObjects/ItemDataSO.h"
#include "engine/core/Ref.h"

namespace Common::Shop {

namespace PlainData {
class ShopItemData;
}

class ShopItemDataObject : public Common::Item::Interfaces::IValuable, public Common::Item::Interfaces::IStackable {
 public:
  ShopItemDataObject() = default;
  ShopItemDataObject(engine::Ref<Common::Item::ScriptableObjects::ItemDataSO> definition, int itemVersion, int value, int count)
      : item(std::move(definition)), version(itemVersion), _count_(count), _value(value) {}

  template <class V>
  void Fields(V& v) {
    v.Public("item", item);
    v.Public("version", version);
    v.Serialized("_Count", _count_);
    v.Serialized("_value", _value);
  }

  // The definition sold; absent when the saved GUID named no definition.
  engine::Ref<Common::Item::ScriptableObjects::ItemDataSO> item;
  // The shop version the entry belongs to; carried along, never tested.
  int version = 0;
  // Not saved: the record this entry was read from when its GUID named no definition. Such an
  // entry stays out of the shop's stock and is saved again as this record, unchanged.
  std::shared_ptr<PlainData::ShopItemData> unresolvedRecord;

  int Count() const override { return _count_; }
  void SetCount(int value) override { _count_ = value; }
  int Value() const override { return _value; }
  void SetValue(int value) override { _value = value; }

  // False for null, true for the same object, else the same definition (absent equals absent),
  // the same price and the same stock.
  bool Equals(const std::shared_ptr<ShopItemDataObject>& other) const;
  std::size_t GetHashCode() const;

  // A new entry with the same definition, version, price and stock.
  std::shared_ptr<ShopItemDataObject> Clone() const;

 private:
  int _count_ = 0;  // the stock ("_Count")
  int _value = 0;   // the price of one piece
};

}  // namespace Common::Shop
