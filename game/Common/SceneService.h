#pragma once
// SceneService<I>: reaches the scene-wide service that implements the interface I, so that code
// in a lower folder can use a service of a higher one without including it (the game's folders
// include each other without cycles; docs/ARCHITECTURE.md, the map of game/).
//
// Find() returns the service that claimed the slot while it lives, else the first active
// component in the loaded scenes that implements I (kept for later calls), else null; it never
// makes one. A service claims the slot in its Awake, as GenericSingletonClass does, so both
// roads to it name the same component. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

template <class I>
class SceneService {
 public:
  static I* Find() {
    Slot& slot = TheSlot();
    if (slot.owner) return slot.service;
    if (!engine::Engine::TryInstance()) return nullptr;
    I* found = engine::FindObjectOfType<I>();
    if (found) Claim(*found);
    return found;
  }

  // Takes the slot for service when it is empty (or its holder is gone).
  static void Claim(I& service) {
    Slot& slot = TheSlot();
    if (slot.owner) return;
    slot.owner = engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(&service));
    slot.service = slot.owner ? &service : nullptr;
  }

 private:
  struct Slot {
    engine::Ref<engine::Component> owner;  // turns false when the service's object is removed
    I* service = nullptr;
  };
  static Slot& TheSlot() {
    static Slot slot;
    return slot;
  }
};
