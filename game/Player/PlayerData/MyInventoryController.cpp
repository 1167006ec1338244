/*
 * Keeps the player's own typed words beside the catalogue items and draws knock phrases from the
 * equipped ones. An own word goes through CreateCustomString, which builds its definition and
 * entry, into the same store as the catalogue items, and isCreatedByUser is what later parts the
 * two lists for saving. CachePhrase turns the store into two string lists, so a change to the
 * entries must be followed by it before GetPhrase can show the change.
 */
#include "Player/PlayerData/MyInventoryController.h"

#include "engine/math/Random.h"

namespace Player::PlayerData {

using Common::Inventory::InventoryItemController;
using Common::Inventory::InventoryItemDataObject;
using Common::Item::ScriptableObjects::ItemCategory;

void MyInventoryController::Init(const std::shared_ptr<MyInventoryData>& data,
                                 engine::Ref<Common::CurrencySystem::CurrencyController> currencyController,
                                 engine::Ref<Common::Shop::MonoBehaviors::ShopController> shopController,
                                 engine::Ref<Common::Item::ScriptableObjects::ItemDatabaseSO> itemDataBase) {
  InventoryController::Init(data, std::move(currencyController), std::move(shopController), itemDataBase);

  std::vector<std::shared_ptr<InventoryItemDataObject>> restored;
  for (const auto& word : data->customStringItemDatas) {
    if (!word) continue;
    const std::string categoryText = word->itemCategory.value_or("");
    engine::Ref<ItemCategory> category;
    // The saved text is compared with each category's ToString and the first match wins; with
    // none, the word is restored with an empty category and CachePhrase passes over it.
    for (const auto& candidate : itemDataBase->ItemCategories) {
      if (candidate && candidate->ToString() == categoryText) {
        category = candidate;
        break;
      }
    }
    const auto wrapper = CreateCustomString(word->textContent.value_or(""), category, word->Count(), word->isEquipped());
    restored.push_back(wrapper->GetData());
  }
  // The catalogue entries (the data object's items so far), after the own words.
  const std::vector<std::shared_ptr<InventoryItemDataObject>> catalogueEntries = _dataObject->items;
  // The own words are already wrapped, so they join the data's list only after this loop; adding
  // them before the copy is taken would wrap them twice.
  for (const auto& entry : catalogueEntries) InitOneItem(entry);
  _dataObject->items.insert(_dataObject->items.end(), restored.begin(), restored.end());

  _cachedCallMeStrs.clear();
  _cachedSentenceStrs.clear();
  CachePhrase();
}

std::shared_ptr<InventoryItemController> MyInventoryController::CreateCustomString(const std::string& textContent,
                                                                                   engine::Ref<ItemCategory> category,
                                                                                   int count, bool isEquipped) {
  auto definition = std::make_shared<Objects::Items::StringItemDataSo>(textContent);
  definition->textContent = textContent;
  definition->displayName = textContent;
  definition->category = std::move(category);
  definition->isCreatedByUser = true;
  // The entry is given a Ref; this list keeps the shared_ptr that holds the definition alive.
  _customDefinitions.push_back(definition);
  auto entry = std::make_shared<InventoryItemDataObject>(
      engine::Ref<Common::Item::ScriptableObjects::ItemDataSO>(definition), count, isEquipped);
  return InitOneItem(entry);
}

void MyInventoryController::AddNewCustomString(const std::string& textContent, engine::Ref<ItemCategory> category) {
  const auto wrapper = CreateCustomString(textContent, std::move(category), 1, true);
  OnItemRemovedOrAdded(wrapper, true);
  // The new word is equipped at once, so the next phrase can already draw it.
  CachePhrase();
}

void MyInventoryController::AddNewCustomStringCallMe(std::string textContent) {
  AddNewCustomString(textContent, callMeCategory);
}

void MyInventoryController::AddNewCustomStringSentence(std::string textContent) {
  AddNewCustomString(textContent, sentenceCategory);
}

void MyInventoryController::CachePhrase() {
  _cachedCallMeStrs.clear();
  _cachedSentenceStrs.clear();
  if (items()) {
    for (const Entry& wrapper : *items()) {
      if (!wrapper || !wrapper->GetData() || !wrapper->isEquipped()) continue;
      const engine::Ref<ItemCategory> category = wrapper->GetCategory();
      // A word without a category matches neither field, even an unset one.
      if (!category) continue;
      if (category == callMeCategory) _cachedCallMeStrs.push_back(wrapper->GetDisplayName());
      if (category == sentenceCategory) _cachedSentenceStrs.push_back(wrapper->GetDisplayName());
    }
  }
  // The default stands in only for an empty list and is not mixed in: with one equipped word, that
  // word is drawn every time.
  if (_cachedCallMeStrs.empty()) _cachedCallMeStrs.push_back(defaultCallMe);
  if (_cachedSentenceStrs.empty()) _cachedSentenceStrs.push_back(defaultSentence);
}

namespace {

// The fallback serves before the first CachePhrase, which leaves neither list empty. The upper
// bound is the list's size, so the index relies on Range leaving it out: three words give 0, 1 or
// 2.
const std::string& Draw(const std::vector<std::string>& cache, const std::string& fallback) {
  if (cache.empty()) return fallback;
  return cache[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(cache.size())))];
}

}  // namespace

// With both defaults the phrase is "大爷,我爱您". An own word with empty text can be drawn as the
// call-me part, and then no comma is written.
std::string MyInventoryController::GetPhrase() const {
  const std::string& callMe = Draw(_cachedCallMeStrs, defaultCallMe);
  const std::string& sentence = Draw(_cachedSentenceStrs, defaultSentence);
  if (callMe.empty()) return sentence;
  return callMe + "," + sentence;
}

void MyInventoryController::OnItemDataUpdated(Entry obj) {
  // The base runs first, so that the caches are built from the store as the update left it.
  InventoryController::OnItemDataUpdated(std::move(obj));
  CachePhrase();
}

std::shared_ptr<Common::Inventory::InventoryDataObject> MyInventoryController::GetData() {
  std::vector<std::shared_ptr<InventoryItemDataObject>> entries;
  if (_dataObject) {
    for (const auto& entry : _dataObject->items) {
      // An entry without an item counts as a catalogue entry here and is skipped by GetCustomData,
      // so each non-null entry lands in exactly one of the two saved lists.
      if (entry && !(entry->item && entry->item->isCreatedByUser)) entries.push_back(entry);
    }
  }
  auto result = std::make_shared<Common::Inventory::InventoryDataObject>();
  result->Init(entries);
  return result;
}

std::vector<std::shared_ptr<Common::Inventory::PlainData::CustomStringItemData>> MyInventoryController::GetCustomData()
    const {
  std::vector<std::shared_ptr<Common::Inventory::PlainData::CustomStringItemData>> words;
  if (!_dataObject) return words;
  for (const auto& entry : _dataObject->items) {
    if (!entry || !entry->item || !entry->item->isCreatedByUser) continue;
    auto word = std::make_shared<Common::Inventory::PlainData::CustomStringItemData>();
    const auto* definition = dynamic_cast<const Objects::Items::StringItemDataSo*>(entry->item.Get());
    word->textContent = definition ? definition->textContent : entry->item->displayName;
    // Init finds the category again by this same text, so a changed ToString leaves words saved
    // earlier without a category.
    word->itemCategory = entry->item->category ? entry->item->category->ToString() : std::string();
    word->SetCount(entry->Count());
    word->SetIsEquipped(entry->isEquipped());
    words.push_back(word);
  }
  return words;
}

}  // namespace Player::PlayerData
