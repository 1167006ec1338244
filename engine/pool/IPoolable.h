#pragma once
// IPoolable: implemented by components that take part in pooling (mixed into a Component
// subclass). The pool calls OnSpawn each time it hands the object out (after placing and
// activating it) and OnDespawn each time it takes it back (before deactivating it), on every
// such component of the object and its children that is active in the hierarchy.
namespace engine {

class IPoolable {
 public:
  virtual ~IPoolable() = default;
  virtual void OnSpawn() = 0;
  virtual void OnDespawn() = 0;
};

}  // namespace engine
