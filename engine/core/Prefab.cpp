/*
 * Runs a builder to make an object tree, either as a new instance or as the single inactive
 * prototype. Both paths record the root's local placement right after the builder, so the template
 * getters build the prototype only when neither path has run yet.
 */
#include "engine/core/Prefab.h"

#include "engine/core/Engine.h"

namespace engine {
namespace {

constexpr const char* kHolderName = "Prefab prototypes";

GameObject& PrototypeHolder() {
  Scene& scene = Engine::Instance().PersistentScene();
  for (GameObject* go : scene.GetRootGameObjects()) {
    if (go->name() == kHolderName && !go->IsMarkedForDestroy()) return *go;
  }
  GameObject* holder = scene.CreateGameObject(kHolderName);
  holder->SetActive(false);
  return *holder;
}

}  // namespace

Prefab::Prefab(std::string name, Builder builder) : Asset(std::move(name)), _builder(std::move(builder)) {}

void Prefab::CapturePlacement(const Transform& root) {
  _position = root.localPosition();
  _rotation = root.localRotation();
  _scale = root.localScale();
  _hasPlacement = true;
}

GameObject* Prefab::Build(Transform* parent, const Vector3* position, const Quaternion* rotation) {
  Scene& scene = parent ? *parent->gameObject()->scene() : Engine::Instance().ActiveScene();
  // The batch stays open until the return, so parenting and world placement are also done before
  // any Awake runs.
  ActivationBatch batch;
  GameObject* go = _makeRoot ? _makeRoot(scene, name() + "(Clone)", parent) : scene.CreateGameObject(name() + "(Clone)");
  if (_builder) _builder(*go);
  // Taken before the world placement below, which would otherwise put one instance's position into
  // the template.
  CapturePlacement(*go->transform());
  // A root from _makeRoot already hangs under parent; a plain one joins it only here, after the
  // builder.
  if (parent && !_makeRoot) go->transform()->SetParent(parent, false);
  if (position && rotation) go->transform()->SetPositionAndRotation(*position, *rotation);
  return go;
}

GameObject* Prefab::Instantiate(Transform* parent) { return Build(parent, nullptr, nullptr); }

GameObject* Prefab::Instantiate(const Vector3& position, const Quaternion& rotation, Transform* parent) {
  return Build(parent, &position, &rotation);
}

GameObject& Prefab::prototype() {
  // The Ref reads false once the prototype has been destroyed, so the next call builds another.
  if (!_prototype) {
    GameObject& holder = PrototypeHolder();
    GameObject* go = _makeRoot ? _makeRoot(*holder.scene(), name(), holder.transform())
                               : holder.scene()->CreateGameObject(name(), holder.transform());
    // No batch is needed here: the tree hangs under the inactive holder, so the components added
    // stay asleep.
    if (_builder) _builder(*go);
    CapturePlacement(*go->transform());
    _prototype = Ref<GameObject>(go);
  }
  return *_prototype;
}

Vector3 Prefab::templatePosition() {
  if (!_hasPlacement) prototype();
  return _position;
}

Quaternion Prefab::templateRotation() {
  if (!_hasPlacement) prototype();
  return _rotation;
}

Vector3 Prefab::templateScale() {
  if (!_hasPlacement) prototype();
  return _scale;
}

GameObject* Instantiate(Prefab& prefab, Transform* parent) { return prefab.Instantiate(parent); }

GameObject* Instantiate(Prefab& prefab, const Vector3& position, const Quaternion& rotation, Transform* parent) {
  return prefab.Instantiate(position, rotation, parent);
}

}  // namespace engine
