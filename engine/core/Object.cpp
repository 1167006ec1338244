/*
 * Gives each object the next id and keeps it findable under that id until its destruction, which
 * also turns every Ref to it dead through the shared control block.
 */
#include "engine/core/Object.h"

#include <unordered_map>

namespace engine {
namespace {

int& NextId() {
  static int next = 1;
  return next;
}

std::unordered_map<int, Object*>& Registry() {
  static std::unordered_map<int, Object*> registry;
  return registry;
}

}  // namespace

Object::Object() : Object(std::string()) {}

Object::Object(std::string name)
    : _instanceId(NextId()++), _name(std::move(name)), _control(std::make_shared<ObjectControl>()) {
  _control->object = this;
  Registry()[_instanceId] = this;
}

Object::~Object() {
  // This base destructor runs after the derived ones, so Refs still read as alive during those.
  _control->object = nullptr;
  Registry().erase(_instanceId);
}

Object* Object::FindByInstanceID(int id) {
  auto it = Registry().find(id);
  return it == Registry().end() ? nullptr : it->second;
}

int Object::PeekNextInstanceID() { return NextId(); }

}  // namespace engine
