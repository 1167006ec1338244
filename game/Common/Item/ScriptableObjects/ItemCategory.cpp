/*
 * Builds the text from the asset's current name, so renaming the asset changes it too.
 */
#include "Common/Item/ScriptableObjects/ItemCategory.h"

namespace Common::Item::ScriptableObjects {

std::string ItemCategory::ToString() const { return name() + " (Common.Item.ScriptableObjects.ItemCategory)"; }

}  // namespace Common::Item::ScriptableObjects
