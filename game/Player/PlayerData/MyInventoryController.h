#pragma once
// MyInventoryController: the player's inventory: the inventory store plus the player's own
// words (definitions made at run time from typed text, saved in their own list) and a cache of
// the equipped words of the call-me and sentence categories, from which the knock phrase is
// drawn.
//
// Init(data, ...) restores the store in this order: own words first (found again by the text
// form of their category; no match leaves them without one), then the catalogue entries, then
// whatever is added later. Every entry change rebuilds the caches, so an equip change takes
// effect from the next phrase on.
//
// GetPhrase draws the call-me text, then the sentence text, each uniformly from its cache, and
// joins them with "," (the sentence alone when the call-me text is empty). A cache without an
// equipped word holds its default; before Init, or should a cache ever be empty, the defaults
// are used too.
#include <memory>
#include <string>
#include <vector>

#include "Common/Inventory/InventoryController.h"
#include "Common/Inventory/PlainData/CustomStringItemData.h"
#include "Common/Item/ScriptableObjects/ItemCategory.h"
#include "Objects/Items/StringItemDataSo.h"
#include "Player/PlayerData/MyInventoryData.h"
#include "engine/core/Ref.h"

namespace Player::PlayerData {

class MyInventoryController : public Common::Inventory::InventoryController {
 public:
  engine::Ref<Common::Item::ScriptableObjects::ItemCategory> callMeCategory;
  engine::Ref<Common::Item::ScriptableObjects::ItemCategory> sentenceCategory;
  std::string defaultCallMe = "大爷";
  std::string defaultSentence = "我爱您";

  using InventoryController::Init;
  // Builds the whole inventory from the saved record (see the top of this file).
  void Init(const std::shared_ptr<MyInventoryData>& data,
            engine::Ref<Common::CurrencySystem::CurrencyController> currencyController,
            engine::Ref<Common::Shop::MonoBehaviors::ShopController> shopController,
            engine::Ref<Common::Item::ScriptableObjects::ItemDatabaseSO> itemDataBase);

  // Makes an own-word definition and entry and wraps it into the store without announcing it.
  std::shared_ptr<Common::Inventory::InventoryItemController> CreateCustomString(
      const std::string& textContent, engine::Ref<Common::Item::ScriptableObjects::ItemCategory> category, int count,
      bool isEquipped);
  // A new own word: count 1, equipped, announced to the store's listeners and kept for saving.
  // The text is taken as it is (no length, emptiness or duplicate test).
  void AddNewCustomString(const std::string& textContent,
                          engine::Ref<Common::Item::ScriptableObjects::ItemCategory> category);
  void AddNewCustomStringCallMe(std::string textContent);
  void AddNewCustomStringSentence(std::string textContent);

  // Rebuilds both caches from the equipped entries, in store order.
  void CachePhrase();
  std::string GetPhrase() const;

  // The catalogue entries for saving (own words left out), in order.
  std::shared_ptr<Common::Inventory::InventoryDataObject> GetData() override;
  // The own words for saving, in inventory order. A word without a category is saved with an
  // empty category text, which matches no category when read back.
  std::vector<std::shared_ptr<Common::Inventory::PlainData::CustomStringItemData>> GetCustomData() const;

  const std::vector<std::string>& cachedCallMe() const { return _cachedCallMeStrs; }
  const std::vector<std::string>& cachedSentences() const { return _cachedSentenceStrs; }

 protected:
  void OnItemDataUpdated(Entry obj) override;

 private:
  std::vector<std::string> _cachedCallMeStrs;
  std::vector<std::string> _cachedSentenceStrs;
  // The run-time definitions of the own words live as long as this inventory.
  std::vector<std::shared_ptr<Objects::Items::StringItemDataSo>> _customDefinitions;
};

}  // namespace Player::PlayerData
