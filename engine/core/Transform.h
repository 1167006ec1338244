#pragma once
// Transform: position, rotation and scale of a game object relative to its parent, and the
// parent/child hierarchy. World values are computed from the parent chain when read.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class Space { World, Self };

class Transform : public Component {
 public:
  Transform() { _noLifecycle = true; }
  ~Transform() override;

  Vector3 localPosition() const { return _localPosition; }
  void SetLocalPosition(const Vector3& p) { _localPosition = p; Changed(); }
  Quaternion localRotation() const { return _localRotation; }
  void SetLocalRotation(const Quaternion& q) { _localRotation = q; Changed(); }
  Vector3 localScale() const { return _localScale; }
  void SetLocalScale(const Vector3& s) { _localScale = s; Changed(); }
  Vector3 localEulerAngles() const { return _localRotation.EulerAngles(); }
  void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }

  Vector3 position() const;
  void SetPosition(const Vector3& p);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& q);
  Vector3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
  // Product of the local scales up the chain (exact without rotated non-uniform parents).
  Vector3 lossyScale() const;

  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const;
  Vector3 InverseTransformDirection(const Vector3& d) const;
  Vector3 TransformVector(const Vector3& v) const;
  Vector3 InverseTransformVector(const Vector3& v) const;

  Vector3 forward() const { return rotation() * Vector3::Forward(); }
  Vector3 up() const { return rotation() * Vector3::Up(); }
  Vector3 right() const { return rotation() * Vector3::Right(); }

  void Translate(const Vector3& delta, Space space = Space::Self);
  void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
  void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::Up());

  Transform* parent() const { return _parent; }
  Transform* root();
  // Re-parents (null: to the scene root). With worldPositionStays the world position,
  // rotation and scale are kept; without, the local values are kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(_children.size()); }
  Transform* GetChild(int index) const { return _children.at(static_cast<size_t>(index)); }
  const std::vector<Transform*>& children() const { return _children; }
  // Child by name or by a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  bool IsChildOf(const Transform* other) const;

  // Incremented at every change of this transform's local values.
  unsigned version() const { return _version; }
  // A UI element's transform (RectTransform): the UI passes tell the two kinds apart by this
  // instead of a cast, many times a frame.
  bool isRect() const { return _isRect; }

 protected:
  virtual void OnTransformChanged() {}
  bool _isRect = false;

 private:
  friend class GameObject;
  void Changed() {
    ++_version;
    OnTransformChanged();
  }
  void Detach();

  Vector3 _localPosition;
  Quaternion _localRotation;
  Vector3 _localScale = Vector3::One();
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
  unsigned _version = 0;
};

}  // namespace engine
