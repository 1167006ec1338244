#pragma once
// Object: the base of every engine object (game objects, components, assets).
// Each object has an instance id that is unique in a run, never 0, and given in creation order,
// so ids are the same for the same build order. Ref<T> (Ref.h) is the handle that knows whether
// its object still lives.
#include <memory>
#include <string>

namespace engine {

class Object;

// Shared between an object and every Ref to it; object turns null when the object is removed.
struct ObjectControl {
  Object* object = nullptr;
};

class Object {
 public:
  Object();
  explicit Object(std::string name);
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  int GetInstanceID() const { return _instanceId; }
  const std::string& name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }

  // The block that Refs to this object share; made when first asked for (main thread), so an
  // object that no Ref names costs no allocation for it.
  const std::shared_ptr<ObjectControl>& Control() const;

  // The live object with this instance id, or null.
  static Object* FindByInstanceID(int id);
  // The id the next object will get (for tests that pin ids).
  static int PeekNextInstanceID();

 private:
  int _instanceId;
  std::string _name;
  mutable std::shared_ptr<ObjectControl> _control;
};

// Base of data assets (channels, item definitions, clips...). Assets are held by shared_ptr by
// whoever loaded or authored them and referred to by Ref elsewhere.
class Asset : public Object {
 public:
  using Object::Object;
};

}  // namespace engine
