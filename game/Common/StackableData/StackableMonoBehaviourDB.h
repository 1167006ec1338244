#pragma once
// StackableMonoBehaviourDB<T>: the scene component that keeps one ordered list of stackable
// entries, the base of the inventory and shop stores.
//
// The store loads and saves nothing. A subclass's initialisation assigns a new list, appends its
// entries without announcing them and connects each entry's DataUpdatedEvent to
// OnItemDataUpdated (ConnectDataUpdated); afterwards callers add and remove, and screens listen
// to ItemRemovedOrAddedEvent. Every list operation before that initialisation throws
// MissingReferenceError.
//
// Lookups compare each stored entry x with the argument by x->Equals(argument), in list order;
// the list order is the order of appending and the display order of the screens.
//
// AddItem(item, count): the first stored entry equal to item gets Count + count (through its
//   SetCount, so its own notifications fire), nothing is announced and isItemNew is false;
//   otherwise item itself is appended with its own count (count is not applied), announced as
//   added, and isItemNew is true. Always returns true.
// RemoveItem(item, count): false when no stored entry equals item. Otherwise the stored entry
//   that matches (not the argument) gets Count - count; when it then holds 0 or fewer it leaves
//   the list and is announced as removed (isItemRemoved true). Returns true.
// Neither checks the sign or size of count; counts saturate at the 32-bit limits.
//
// Announcements run synchronously inside the operation. Main thread only.
#include <algorithm>
#include <memory>
#include <vector>

#include "Common/StackableData/IStackableDataBase.h"
#include "Common/StackableData/SaturatingInt.h"
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Errors.h"
#include "engine/core/Ref.h"

namespace Common::StackableData {

template <StackableEntry T>
class StackableMonoBehaviourDB : public engine::Component, public IStackableDataBase<T> {
 public:
  using Entry = typename IStackableDataBase<T>::Entry;
  using ItemList = typename IStackableDataBase<T>::ItemList;

  // (entry, isAdded): an entry entered or left the list.
  engine::Delegate<Entry, bool> ItemRemovedOrAddedEvent;
  // Some entry's data changed (the entry is not passed on).
  engine::Delegate<> ItemDataUpdatedEvent;

  std::shared_ptr<ItemList> items() const override { return _items; }
  void SetItems(std::shared_ptr<ItemList> list) override { _items = std::move(list); }

  bool ContainsItem(const Entry& data) const override { return Find(data) != nullptr; }

  Entry GetItem(const Entry& data) const override { return Find(data); }

  bool HasItemWithAtLeastCount(const Entry& data, int count) const override {
    const ItemList& list = List();
    return std::any_of(list.begin(), list.end(),
                       [&](const Entry& x) { return x && x->Equals(data) && x->Count() >= count; });
  }

  bool AddItem(Entry item, int count, bool& isItemNew) override {
    isItemNew = false;
    if (Entry stored = Find(item)) {
      stored->SetCount(SaturatingAdd(stored->Count(), count));
      return true;
    }
    if (!item) return true;
    List().push_back(item);
    OnItemRemovedOrAdded(item, true);
    isItemNew = true;
    return true;
  }

  bool RemoveItem(Entry item, int count, bool& isItemRemoved) override {
    isItemRemoved = false;
    Entry stored = Find(item);
    if (!stored) return false;
    stored->SetCount(SaturatingAdd(stored->Count(), -static_cast<std::int64_t>(count)));
    if (stored->Count() <= 0) {
      // The count's listeners ran in between; look the entry up again by identity.
      ItemList& list = List();
      const auto it = std::find(list.begin(), list.end(), stored);
      if (it != list.end()) list.erase(it);
      OnItemRemovedOrAdded(stored, false);
      isItemRemoved = true;
    }
    return true;
  }

 protected:
  virtual void OnItemDataUpdated(Entry /*obj*/) { ItemDataUpdatedEvent.Invoke(); }

  virtual void OnItemRemovedOrAdded(Entry obj, bool isAdded) { ItemRemovedOrAddedEvent.Invoke(obj, isAdded); }

  // Connects entry's DataUpdatedEvent to OnItemDataUpdated (called virtually). Keyed by this
  // store, so the handler dies with it although entries may outlive it.
  void ConnectDataUpdated(const Entry& entry) {
    entry->DataUpdatedEvent.AddKeyed(this, [this](Entry changed) { OnItemDataUpdated(std::move(changed)); });
  }

  // The list; throws when the store has not been initialised.
  ItemList& List() const {
    if (!_items) throw engine::MissingReferenceError("StackableMonoBehaviourDB: the store has no list before its initialisation");
    return *_items;
  }

 private:
  Entry Find(const Entry& data) const {
    for (const Entry& x : List()) {
      if (x && x->Equals(data)) return x;
    }
    return nullptr;
  }

  std::shared_ptr<ItemList> _items;
};

}  // namespace Common::StackableData
