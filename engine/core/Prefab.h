#pragma once
// Prefab: an object template. A builder function makes the template's object tree under a root
// object it is handed (components, fields, children, and the root's own local placement and
// scale); every instance is a fresh run of the builder. The prototype is one such tree kept
// for inspection: built on first use, inactive (so none of its components ever wakes), under
// the holder object "Prefab prototypes" at the root of the engine's persistent scene, and
// rebuilt when a new engine asks for it.
//
// The root is a plain Transform unless the template is made with RootOn<T> (T a Transform
// subclass, e.g. RectTransform for UI templates). A root of another kind is made directly under
// the parent before the builder runs, so that what the builder sets (anchors, anchored position)
// is relative to the parent it will live under.
#include <functional>
#include <string>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Prefab : public Asset {
 public:
  using Builder = std::function<void(GameObject& root)>;

  // Tag for the kind of the root's transform.
  template <class RootTransform>
  struct RootOn {};

  Prefab(std::string name, Builder builder);
  template <class RootTransform>
  Prefab(std::string name, Builder builder, RootOn<RootTransform>) : Prefab(std::move(name), std::move(builder)) {
    static_assert(std::is_base_of_v<Transform, RootTransform>, "a template's root is a Transform kind");
    _makeRoot = [](Scene& scene, std::string rootName, Transform* parent) {
      return scene.CreateGameObject<RootTransform>(std::move(rootName), parent);
    };
  }

  // A new instance named "<name>(Clone)", built inside an ActivationBatch so that the builder's
  // fields are set before any Awake. Under parent (in its scene) or at the root of the active
  // scene, with the template's local placement and scale.
  GameObject* Instantiate(Transform* parent = nullptr);
  // The same, then placed at the world position and rotation (the scale stays the template's).
  GameObject* Instantiate(const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr);

  // The inactive prototype (see above).
  GameObject& prototype();
  template <class T>
  T* GetComponent() {
    return prototype().GetComponent<T>();
  }

  // The root's local placement and scale as the builder leaves them.
  Vector3 templatePosition();
  Quaternion templateRotation();
  Vector3 templateScale();

 private:
  GameObject* Build(Transform* parent, const Vector3* position, const Quaternion* rotation);
  void CapturePlacement(const Transform& root);

  Builder _builder;
  // Makes the root of another transform kind (under the parent); null for a plain Transform.
  std::function<GameObject*(Scene&, std::string, Transform*)> _makeRoot;
  Ref<GameObject> _prototype;
  bool _hasPlacement = false;
  Vector3 _position;
  Quaternion _rotation;
  Vector3 _scale = Vector3::One();
};

GameObject* Instantiate(Prefab& prefab, Transform* parent = nullptr);
GameObject* Instantiate(Prefab& prefab, const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr);

}  // namespace engine
