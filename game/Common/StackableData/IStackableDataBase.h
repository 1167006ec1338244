#pragma once
// IStackableDataBase<T>: an ordered store of stackable entries of type T, found by value
// equality (stored->Equals(argument)), with counts raised and lowered in place.
//
// Entries are plain objects with identity, held by shared_ptr. T must implement IStackable and
// a typed equality `bool Equals(const std::shared_ptr<T>&) const`.
#include <concepts>
#include <memory>
#include <vector>

#include "Common/Item/Interfaces/IStackable.h"

namespace Common::StackableData {

template <class T>
concept StackableEntry = std::derived_from<T, Common::Item::Interfaces::IStackable> &&
                         requires(const T& entry, const std::shared_ptr<T>& other) {
                           { entry.Equals(other) } -> std::same_as<bool>;
                         };

template <StackableEntry T>
class IStackableDataBase {
 public:
  using Entry = std::shared_ptr<T>;
  using ItemList = std::vector<Entry>;

  virtual ~IStackableDataBase() = default;

  // The list itself (not a copy); null before the store is initialised.
  virtual std::shared_ptr<ItemList> items() const = 0;
  // Replaces the list; announces nothing.
  virtual void SetItems(std::shared_ptr<ItemList> list) = 0;
  virtual bool ContainsItem(const Entry& data) const = 0;
  // The first stored entry equal to data, or null.
  virtual Entry GetItem(const Entry& data) const = 0;
  virtual bool HasItemWithAtLeastCount(const Entry& data, int count) const = 0;
  virtual bool AddItem(Entry item, int count, bool& isItemNew) = 0;
  virtual bool RemoveItem(Entry item, int count, bool& isItemRemoved) = 0;
};

}  // namespace Common::StackableData
