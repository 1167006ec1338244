#pragma once
// IAssetGUID: anything that names an item definition by its GUID (definitions, saved references).
#include <memory>

#include "Common/Item/AssetGUID.h"

namespace Common::Item::Interfaces {

class IAssetGUID {
 public:
  virtual ~IAssetGUID() = default;
  virtual std::shared_ptr<Common::Item::AssetGUID> AssetGUID() const = 0;
};

}  // namespace Common::Item::Interfaces
