#pragma once
// StringItemDataSo: a word or sentence of the knock phrase. The player's own words are
// definitions of this kind made at run time (isCreatedByUser set, no GUID).
#include <string>

#include "Common/Item/ScriptableObjects/ItemDataSO.h"

namespace Objects::Items {

class StringItemDataSo : public Common::Item::ScriptableObjects::ItemDataSO {
 public:
  using ItemDataSO::ItemDataSO;

  std::string textContent;

  // Authoring: copies textContent into displayName.
  void SetContentAsDisplayName() { displayName = textContent; }
};

}  // namespace Objects::Items
