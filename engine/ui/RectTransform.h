#pragma once
// RectTransform: the transform of a UI element, a rectangle placed relative to its parent's
// rectangle.
//
//  - anchorMin / anchorMax: fractions (0..1) of the parent rectangle. Equal anchors pin the
//    element to one point of the parent; different anchors stretch it with the parent.
//  - pivot: the point of the element's own rectangle (fractions of its size) that its position
//    refers to and that it scales and rotates about.
//  - anchoredPosition: the pivot's offset from the anchor reference point (the point between
//    the anchors given by the pivot).
//  - sizeDelta: the size minus the span of the anchors (the size itself for pinned anchors).
//  - rect(): the element's rectangle in its own local space (the pivot at the origin).
//
// The transform's localPosition stays the stored value (tweens and physics-free movers write
// it), so anchoredPosition is read from it: localPosition.xy = anchor reference +
// anchoredPosition. Whenever a rectangle changes (size, anchors, pivot), the anchored positions
// of the element and of every UI element below it are kept, and their local positions follow.
// An element under a parent without a rectangle treats the parent as a point at its origin.
#include <vector>

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };

  Vector2 anchorMin() const { return _anchorMin; }
  void SetAnchorMin(Vector2 v);
  Vector2 anchorMax() const { return _anchorMax; }
  void SetAnchorMax(Vector2 v);
  // Both anchors at once (one rectangle update).
  void SetAnchors(Vector2 min, Vector2 max);
  Vector2 pivot() const { return _pivot; }
  void SetPivot(Vector2 v);
  Vector2 sizeDelta() const { return _sizeDelta; }
  void SetSizeDelta(Vector2 v);

  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 v);
  Vector3 anchoredPosition3D() const;
  void SetAnchoredPosition3D(const Vector3& v);

  // Edges of the rectangle relative to the anchors: offsetMin is the lower-left corner's offset
  // from the lower-left anchor, offsetMax the upper-right corner's offset from the upper-right one.
  Vector2 offsetMin() const;
  void SetOffsetMin(Vector2 v);
  Vector2 offsetMax() const;
  void SetOffsetMax(Vector2 v);

  // The rectangle in local space: (-pivot * size, size).
  Rect rect() const;
  Vector2 size() const;
  // Sets the size along one axis, keeping the anchors (sizeDelta absorbs the difference).
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // Corners in world space: lower-left, upper-left, upper-right, lower-right.
  void GetWorldCorners(Vector3 out[4]) const;
  void GetLocalCorners(Vector3 out[4]) const;

  // The parent's rectangle in the parent's local space (zero size at its origin when the parent
  // has none).
  Rect ParentRect() const;
  RectTransform* parentRect() const;

 private:
  struct Saved;
  static void CaptureInto(const Transform* t, std::vector<Saved>& out);
  static void RestoreAll(const std::vector<Saved>& saved);
  Vector2 AnchorReference() const;
  // Applies a change of this rectangle keeping the anchored positions of this element and of
  // every UI element below it.
  template <class F>
  void EditRect(F&& change);

  Vector2 _anchorMin{0.5f, 0.5f};
  Vector2 _anchorMax{0.5f, 0.5f};
  Vector2 _pivot{0.5f, 0.5f};
  Vector2 _sizeDelta{100.0f, 100.0f};
};

}  // namespace engine
