#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/internal/EngineAccess.h"
#include "engine/core/GameObject.h"

namespace engine {

Transform::~Transform() { Detach(); }

// Children become roots with their local values untouched, so the parent's contribution to their
// world placement is lost. Both ends are cleared, so a second call finds nothing to undo.
void Transform::Detach() {
  if (!_children.empty() || _parent) GameObject::HierarchyChanged();
  for (Transform* c : _children) c->_parent = nullptr;
  _children.clear();
  if (_parent) {
    auto& siblings = _parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    _parent = nullptr;
  }
}

Matrix4x4 Transform::localToWorldMatrix() const {
  Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
  // The local matrix stands on the right so that it applies before the parent's.
  return _parent ? _parent->localToWorldMatrix() * local : local;
}

Matrix4x4 Transform::worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }

Vector3 Transform::position() const {
  return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(const Vector3& p) {
  SetLocalPosition(_parent ? _parent->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
  return _parent ? _parent->rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(const Quaternion& q) {
  SetLocalRotation(_parent ? Quaternion::Inverse(_parent->rotation()) * q : q);
}

// Writes both fields before a single Changed, so OnTransformChanged runs once and sees the final
// pair.
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  _localPosition = _parent ? _parent->InverseTransformPoint(p) : p;
  _localRotation = _parent ? Quaternion::Inverse(_parent->rotation()) * q : q;
  Changed();
}

Vector3 Transform::lossyScale() const {
  return _parent ? Vector3::Scale(_parent->lossyScale(), _localScale) : _localScale;
}

Vector3 Transform::TransformPoint(const Vector3& p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
Vector3 Transform::InverseTransformPoint(const Vector3& p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
// Directions use rotation only and keep their length; the Vector variants below go through the
// matrix and pick up scale.
Vector3 Transform::TransformDirection(const Vector3& d) const { return rotation() * d; }
Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }
Vector3 Transform::TransformVector(const Vector3& v) const { return localToWorldMatrix().MultiplyVector(v); }
Vector3 Transform::InverseTransformVector(const Vector3& v) const { return worldToLocalMatrix().MultiplyVector(v); }

// In Self space delta is turned but not scaled, so moving 2 forward covers 2 world units even at
// scale 3.
void Transform::Translate(const Vector3& delta, Space space) {
  if (space == Space::World) SetPosition(position() + delta);
  else SetPosition(position() + TransformDirection(delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
  Quaternion r = Quaternion::Euler(eulerDegrees);
  // Multiplying on the right turns about the transform's own axes, on the left about the world
  // axes.
  if (space == Space::Self) SetLocalRotation(_localRotation * r);
  else SetRotation(r * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
  Vector3 dir = worldPosition - position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation is kept.
  if (dir.SqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(dir, worldUp));
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->_parent) t = t->_parent;
  return t;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == _parent || parent == this) return;
  if (parent && parent->IsChildOf(this)) return;  // would make a cycle
  const bool wasActive = gameObject() ? gameObject()->activeInHierarchy() : true;
  Vector3 worldPos;
  Quaternion worldRot;
  Vector3 worldScale;
  if (worldPositionStays) {
    worldPos = position();
    worldRot = rotation();
    worldScale = lossyScale();
  }
  if (_parent) {
    auto& siblings = _parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  _parent = parent;
  if (_parent) _parent->_children.push_back(this);
  GameObject::HierarchyChanged();
  if (worldPositionStays) {
    _localPosition = _parent ? _parent->InverseTransformPoint(worldPos) : worldPos;
    _localRotation = _parent ? Quaternion::Inverse(_parent->rotation()) * worldRot : worldRot;
    Vector3 ps = _parent ? _parent->lossyScale() : Vector3::One();
    auto div = [](float a, float b) { return b == 0 ? a : a / b; };
    _localScale = Vector3(div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z));
  }
  Changed();
  if (gameObject())
    if (Engine* e = Engine::TryInstance()) internal::EngineAccess::LifecycleOf(*e).OnParentChanged(gameObject(), wasActive);
}

// Each name matches direct children only, and the first match wins without backtracking:
// "Arm/Hand" fails if the first Arm has no Hand, even when a second one does. An empty path
// returns this transform, and a trailing slash is ignored.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->_children)
      if (c->gameObject() && c->gameObject()->name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
  if (!_parent) return 0;
  auto& s = _parent->_children;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

// The index counts positions after this transform is taken out: with A, B, C, moving A to 1 gives
// B, A, C. Out-of-range values are clamped, which SetAsLastSibling relies on. Roots are left
// alone.
void Transform::SetSiblingIndex(int index) {
  if (!_parent) return;
  auto& s = _parent->_children;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
  Changed();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// A transform counts as a child of itself, and a null other gives false.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->_parent)
    if (t == other) return true;
  return false;
}

}  // namespace engine
