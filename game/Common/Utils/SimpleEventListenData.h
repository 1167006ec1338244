#pragma once
// One subscription of the string-keyed event bus: the scene object that owns it and the
// callback to run. Records are compared by identity (the same shared record), never by content.
#include <any>
#include <functional>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class SimpleEventListenData {
 public:
  using Callback = std::function<void(const std::any&)>;

  SimpleEventListenData(engine::Ref<engine::GameObject> target, Callback onTriggerd)
      : listener(std::move(target)), OnTriggerd(std::move(onTriggerd)) {}

  engine::Ref<engine::GameObject> listener;
  // Called with the trigger's data (an empty std::any when the trigger carries none).
  Callback OnTriggerd;
};
