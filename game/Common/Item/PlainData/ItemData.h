#pragma once
// ItemData: the saved reference to an item definition, carrying only its GUID. Base of the
// saved inventory and shop entries, which add their fields after "_assetGuid".
#include <memory>

#include "Common/Item/AssetGUID.h"
#include "Common/Item/Interfaces/IAssetGUID.h"

namespace Common::Item::PlainData {

class ItemData : public Interfaces::IAssetGUID {
 public:
  // No GUID (saved as {"assetGUID":""}).
  ItemData() = default;
  explicit ItemData(std::shared_ptr<Common::Item::AssetGUID> guid) : _assetGuid(std::move(guid)) {}

  template <class V>
  void Fields(V& v) {
    v.Serialized("_assetGuid", _assetGuid);
  }

  std::shared_ptr<Common::Item::AssetGUID> AssetGUID() const override { return _assetGuid; }

 private:
  std::shared_ptr<Common::Item::AssetGUID> _assetGuid;
};

}  // namespace Common::Item::PlainData
