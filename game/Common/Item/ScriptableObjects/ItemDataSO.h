#pragma once
// ItemDataSO: an item definition, the authored data asset of everything the player can own or
// buy (a word, a face-mask picture, an animation; the kinds are in Objects/Items). Saved records
// name a definition only by its GUID.
//
// Equality: a definition equals only itself (the same object); the display name and category
// then agree trivially. Entry equality builds on this (absent definitions compare as Refs do).
#include <cstddef>
#include <memory>
#include <string>

#include "Common/Item/AssetGUID.h"
#include "Common/Item/Interfaces/IAssetGUID.h"
#include "Common/Item/ScriptableObjects/ItemCategory.h"
#include "Common/Utils/EventChannels/ScriptableObjects/DescriptionSO.h"
#include "engine/core/Ref.h"

namespace Common::Item::ScriptableObjects {

class ItemDataSO : public DescriptionSO, public Interfaces::IAssetGUID {
 public:
  using DescriptionSO::DescriptionSO;
  ~ItemDataSO() override = 0;

  // Shown in the shop and inventory views.
  std::string displayName;
  // True only for definitions made at run time for the player's own words.
  bool isCreatedByUser = false;
  engine::Ref<ItemCategory> category;

  // False for null, true for the same definition, false for any other live definition.
  virtual bool Equals(const ItemDataSO* other) const;
  // The definition's own GUID record (shared by the saved references made from it); null for
  // definitions without a GUID.
  std::shared_ptr<Common::Item::AssetGUID> AssetGUID() const override { return _assetGuid; }
  // Authoring and loading: sets the GUID record.
  void SetAssetGUID(std::shared_ptr<Common::Item::AssetGUID> guid) { _assetGuid = std::move(guid); }

  // Combines the object's identity, displayName and category.
  std::size_t GetHashCode() const;

  // The definition equality of two possibly absent definitions: both absent is equal, one
  // absent is unequal, else the first one's Equals.
  static bool Equal(const engine::Ref<ItemDataSO>& a, const engine::Ref<ItemDataSO>& b);

 private:
  std::shared_ptr<Common::Item::AssetGUID> _assetGuid;
};

inline ItemDataSO::~ItemDataSO() = default;

}  // namespace Common::Item::ScriptableObjects
