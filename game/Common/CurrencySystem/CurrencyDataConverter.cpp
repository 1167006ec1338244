/*
 * Each overload reads its input without a null test, so callers must pass one that is set; both
 * hand over the current total before the collected one.
 */
#include "Common/CurrencySystem/CurrencyDataConverter.h"

namespace Common::CurrencySystem {

std::shared_ptr<PlainData::CurrencyData> CurrencyDataConverter::ConvertFrom(const engine::Ref<CurrencyDataObject>& from) {
  return std::make_shared<PlainData::CurrencyData>(from->coinCurrent, from->coinCollected);
}

std::shared_ptr<CurrencyDataObject> CurrencyDataConverter::ConvertFrom(const std::shared_ptr<PlainData::CurrencyData>& from) {
  return std::make_shared<CurrencyDataObject>(from->coinCurrent, from->coinCollected);
}

}  // namespace Common::CurrencySystem
