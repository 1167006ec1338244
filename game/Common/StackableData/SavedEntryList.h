#pragma once
// Keeps a data object's saved entry list in step with what its store announces: an added entry
// is appended; a removed one is taken out by identity, else the first entry equal to it.
#include <algorithm>
#include <memory>
#include <vector>

namespace Common::StackableData {

template <class E>
void ApplyToSavedEntries(std::vector<std::shared_ptr<E>>& entries, std::shared_ptr<E> entry, bool isAdded) {
  if (isAdded) {
    entries.push_back(std::move(entry));
    return;
  }
  auto it = std::find(entries.begin(), entries.end(), entry);
  if (it == entries.end())
    it = std::find_if(entries.begin(), entries.end(), [&](const std::shared_ptr<E>& e) { return e && e->Equals(entry); });
  if (it != entries.end()) entries.erase(it);
}

}  // namespace Common::StackableData
