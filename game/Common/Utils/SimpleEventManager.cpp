/*
 * Keeps lists of shared subscription records under event names and runs their callbacks in the
 * order they were added. The static calls fetch the instance, then reach the map through
 * Listeners(), which creates it when needed, so a subscription may come before OnEnable.
 * Subscribing creates the entry for a new name; stopping and triggering only look it up and leave
 * the map alone when the name is unknown.
 */
#include "Common/Utils/SimpleEventManager.h"

#include <algorithm>
#include <utility>

std::map<std::string, SimpleEventManager::ListenerList>& SimpleEventManager::Listeners() {
  if (!eventListeners) eventListeners.emplace();
  return *eventListeners;
}

void SimpleEventManager::OnEnable() { Listeners(); }

void SimpleEventManager::StartListening(const std::string& eventName, engine::Ref<engine::GameObject> listener,
                                        SimpleEventListenData::Callback callback) {
  StartListening(eventName, std::make_shared<SimpleEventListenData>(std::move(listener), std::move(callback)));
}

void SimpleEventManager::StartListening(const std::string& eventName,
                                        std::shared_ptr<SimpleEventListenData> listenData) {
  SimpleEventManager* m = Instance();
  if (!m || !listenData) return;
  ListenerList& list = m->Listeners()[eventName];
  if (std::find(list.begin(), list.end(), listenData) == list.end()) list.push_back(std::move(listenData));
}

void SimpleEventManager::StopListening(const std::string& eventName, const engine::Ref<engine::GameObject>& listener) {
  SimpleEventManager* m = Instance();
  if (!m) return;
  auto& map = m->Listeners();
  auto it = map.find(eventName);
  if (it == map.end()) return;
  std::erase_if(it->second, [&](const std::shared_ptr<SimpleEventListenData>& d) { return d->listener == listener; });
}

void SimpleEventManager::TriggerEvent(const std::string& eventName) { TriggerEvent(eventName, std::any()); }

void SimpleEventManager::TriggerEvent(const std::string& eventName, const std::any& eventData) {
  SimpleEventManager* m = Instance();
  if (!m) return;
  auto& map = m->Listeners();
  auto it = map.find(eventName);
  if (it == map.end()) return;
  // The copy shares ownership of the records, so a callback that stops listening or clears every
  // list neither breaks this loop nor destroys the record being run. A record removed meanwhile
  // still gets this trigger.
  const ListenerList snapshot = it->second;
  for (const auto& d : snapshot)
    if (d->OnTriggerd) d->OnTriggerd(eventData);
}

void SimpleEventManager::StopAllListeners() {
  SimpleEventManager* m = Instance();
  if (!m) return;
  auto& map = m->Listeners();
  for (auto& [name, list] : map) list.clear();
  map.clear();
}
