#pragma once
// SimpleEventManager: a scene-wide event bus keyed by event name, where every subscription
// belongs to a scene object so that the object can drop all its subscriptions to an event at
// once. A scene singleton; the static operations work on Instance() (found or created) and do
// nothing when there is none (during scene unload or quit).
//
// The map of event lists is made on first use, whether or not the manager was ever enabled.
// A trigger walks the event's list as it was when the trigger began: callbacks may start or
// stop listening, which affects later triggers only. A callback that throws stops the trigger
// and the error reaches the caller.
#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Common/GenericSingletonClass.h"
#include "Common/Utils/SimpleEventListenData.h"

class SimpleEventManager : public GenericSingletonClass<SimpleEventManager> {
 public:
  using ListenerList = std::vector<std::shared_ptr<SimpleEventListenData>>;

  // Wraps listener and callback in a new record and adds it (the same pair twice makes two
  // records).
  static void StartListening(const std::string& eventName, engine::Ref<engine::GameObject> listener,
                             SimpleEventListenData::Callback callback);
  // Appends the record unless that very record is already in the event's list.
  static void StartListening(const std::string& eventName, std::shared_ptr<SimpleEventListenData> listenData);
  // Removes every record of the event whose listener equals `listener` by the engine's object
  // equality (an unset listener matches every destroyed one).
  static void StopListening(const std::string& eventName, const engine::Ref<engine::GameObject>& listener);
  static void TriggerEvent(const std::string& eventName);
  static void TriggerEvent(const std::string& eventName, const std::any& eventData);
  // Empties every event's list, then the map.
  static void StopAllListeners();

  void OnEnable() override;

 private:
  std::map<std::string, ListenerList>& Listeners();

  std::optional<std::map<std::string, ListenerList>> eventListeners;
};
