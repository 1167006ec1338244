#pragma once
// ItemCategory: a tab of the shop and inventory screens. Categories are compared by identity
// (the same asset). The asset's name (Object::name) names the tab objects and forms the
// category's text form.
#include <string>

#include "Common/Utils/EventChannels/ScriptableObjects/DescriptionSO.h"

namespace Common::Item::ScriptableObjects {

class ItemCategory : public DescriptionSO {
 public:
  using DescriptionSO::DescriptionSO;

  // The tab caption.
  std::string DisplayName;

  // The engine's text form of the asset: its name, a space, and the type's full name in
  // parentheses, e.g. "CallMe (Common.Item.ScriptableObjects.ItemCategory)". Saved own words
  // find their category again by this text.
  std::string ToString() const;
};

}  // namespace Common::Item::ScriptableObjects
