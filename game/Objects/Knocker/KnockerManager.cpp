/*
 * Holds the registered knockers and passes saved records to them and back, sharing the record
 * objects rather than copying them.
 */
#include "Objects/Knocker/KnockerManager.h"

void KnockerManager::OnEnable() {
  knockers.clear();
  if (defaultKnockerToDisplay) knockers.push_back(defaultKnockerToDisplay);
}

std::vector<std::shared_ptr<KnockerData>> KnockerManager::GetData() const {
  std::vector<std::shared_ptr<KnockerData>> records;
  for (const auto& knocker : knockers)
    if (knocker) records.push_back(knocker->data);
  return records;
}

void KnockerManager::InitKnockers(const std::vector<std::shared_ptr<KnockerData>>& knockerData) {
  for (std::size_t i = 0; i < knockers.size() && i < knockerData.size(); ++i) {
    Knocker* knocker = knockers[i].Get();
    // A missing knocker or record skips only its own pair; the others keep their matching
    // positions.
    if (!knocker || !knockerData[i]) continue;
    // The record goes in first, because TryInitialize reads the name and the initialised flag from
    // it.
    knocker->data = knockerData[i];
    knocker->TryInitialize();
  }
}

Knocker* KnockerManager::GetKnocker(int id) const {
  if (id < 0 || static_cast<std::size_t>(id) >= knockers.size()) return nullptr;
  return knockers[static_cast<std::size_t>(id)].Get();
}
