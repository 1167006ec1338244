#pragma once
// CurrencyDataConverter: copies both wallet values between the saved record and a new wallet
// object; neither result keeps a reference to its input.
#include <memory>

#include "Common/CurrencySystem/CurrencyDataObject.h"
#include "Common/CurrencySystem/PlainData/CurrencyData.h"
#include "Common/Item/Interfaces/IConvertible.h"
#include "engine/core/Ref.h"

namespace Common::CurrencySystem {

class CurrencyDataConverter
    : public Common::Item::Interfaces::IConvertible<std::shared_ptr<PlainData::CurrencyData>, std::shared_ptr<CurrencyDataObject>,
                                                    engine::Ref<CurrencyDataObject>> {
 public:
  // The wallet must be live.
  std::shared_ptr<PlainData::CurrencyData> ConvertFrom(const engine::Ref<CurrencyDataObject>& from) override;
  std::shared_ptr<CurrencyDataObject> ConvertFrom(const std::shared_ptr<PlainData::CurrencyData>& from) override;
};

}  // namespace Common::CurrencySystem
