/*
 * Builds a record from a wallet or a wallet from a record. Both overloads dereference from
 * untested, so it must be set, and both pass two ints in the order current, collected, which the
 * compiler cannot check.
 */
#include "Common/CurrencySystem/PlainData/CurrencyDataConverter.h"

namespace Common::CurrencySystem::PlainData {

std::shared_ptr<CurrencyData> CurrencyDataConverter::ConvertFrom(const engine::Ref<CurrencyDataObject>& from) {
  return std::make_shared<CurrencyData>(from->coinCurrent, from->coinCollected);
}

std::shared_ptr<CurrencyDataObject> CurrencyDataConverter::ConvertFrom(const std::shared_ptr<CurrencyData>& from) {
  return std::make_shared<CurrencyDataObject>(from->coinCurrent, from->coinCollected);
}

}  // namespace Common::CurrencySystem::PlainData
