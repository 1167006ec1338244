/*
 * Both directions pass only the GUID object along, and Lookup is the single point where the
 * catalogue is consulted, also for derived converters.
 */
#include "Common/Item/PlainData/ItemDataConverter.h"

namespace Common::Item::PlainData {

std::shared_ptr<ItemData> ItemDataConverter::ConvertFrom(const engine::Ref<ScriptableObjects::ItemDataSO>& item) {
  return std::make_shared<ItemData>(item->AssetGUID());
}

engine::Ref<ScriptableObjects::ItemDataSO> ItemDataConverter::ConvertFrom(const std::shared_ptr<ItemData>& data) {
  return Lookup(data->AssetGUID());
}

engine::Ref<ScriptableObjects::ItemDataSO> ItemDataConverter::Lookup(
    const std::shared_ptr<Common::Item::AssetGUID>& guid) const {
  // Without a catalogue every lookup comes back empty, which the inventory converter handles like
  // an unknown GUID.
  if (!_databaseSo) return {};
  return _databaseSo->GetItem(guid);
}

}  // namespace Common::Item::PlainData
