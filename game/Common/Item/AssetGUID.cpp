/*
 * Creates, compares and hashes GUID texts, treating a missing text as a value of its own in
 * comparisons but as an error where the text itself is needed.
 */
#include "Common/Item/AssetGUID.h"

#include <functional>

#include "engine/core/Errors.h"
#include "engine/math/Guid.h"

namespace Common::Item {

AssetGUID::AssetGUID(bool generateGIUD) {
  if (generateGIUD) GenerateGUID();
}

AssetGUID::AssetGUID(std::string text) : assetGUID(std::move(text)) {}

void AssetGUID::GenerateGUID() {
  if (!HasGeneratedGUID()) ForceGenerateGUID();
}

// Changes the text in place, so every definition and record sharing this object takes the new
// identity at once.
void AssetGUID::ForceGenerateGUID() { assetGUID = engine::Guid::NewGuidText(); }

bool AssetGUID::HasGeneratedGUID() const { return assetGUID && !assetGUID->empty(); }

const std::string& AssetGUID::ToString() const {
  if (!assetGUID) throw engine::MissingReferenceError("AssetGUID: the GUID has no text");
  return *assetGUID;
}

bool AssetGUID::Equals(const AssetGUID* other) const {
  if (!other) return false;
  if (other == this) return true;
  return assetGUID == other->assetGUID;
}

bool AssetGUID::Equal(const AssetGUID* a, const AssetGUID* b) {
  if (!a || !b) return a == b;
  return a->Equals(b);
}

// Goes through ToString, so two GUIDs with missing texts compare equal yet neither can be hashed.
std::size_t AssetGUID::GetHashCode() const { return std::hash<std::string>{}(ToString()); }

}  // namespace Common::Item
