#pragma once
// GenericSingletonClass<T>: base of the game's scene-wide services. Instance() returns the
// claimed instance, else the first active one in the scene (stored, found or not), else a new
// object named after T with a T added. Duplicates are left alone; nothing survives a scene load
// (the slot's Ref turns false when its object is destroyed).
//
// While a scene is being unloaded or the application is quitting, Instance() returns the live
// instance or null and never creates an object.
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"

template <class T>
class GenericSingletonClass : public engine::Component {
 public:
  static T* Instance() {
    engine::Ref<T>& slot = Slot();
    if (slot) return slot.Get();
    slot = engine::Ref<T>(engine::FindObjectOfType<T>());
    if (slot) return slot.Get();
    engine::Engine* e = engine::Engine::TryInstance();
    if (!e || e->IsUnloadingScene() || e->IsQuitting()) return nullptr;
    engine::GameObject* go = e->ActiveScene().CreateGameObject(engine::ShortTypeName<T>());
    T* created = go->AddComponent<T>();
    if (!slot) slot = engine::Ref<T>(created);
    return slot.Get();
  }

  // The creation step: claims the slot when it is empty.
  void Awake() override {
    if (!Slot()) Slot() = engine::Ref<T>(static_cast<T*>(this));
  }

 private:
  static engine::Ref<T>& Slot() {
    static engine::Ref<T> instance;
    return instance;
  }
};
