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
// Setting the anchored position it already has leaves the transform untouched.
//
// rect() is kept from its last computation until any rectangle anywhere changes or the
// hierarchy changes (activation, parents): the UI passes read it many times a frame, and each
// computation climbs to the canvas.
#include <cstdint>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class ContentSizeFitter;
class Graphic;
class Image;
class Label;
class LayoutElement;
class LayoutGroup;
class RectMask;
class ScrollRect;
class Selectable;

class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };

  RectTransform() { _isRect = true; }
  // t as a UI element's transform, or null (no transform, or a plain one).
  static RectTransform* Of(Transform* t) { return t && t->isRect() ? static_cast<RectTransform*>(t) : nullptr; }
  static const RectTransform* Of(const Transform* t) {
    return t && t->isRect() ? static_cast<const RectTransform*>(t) : nullptr;
  }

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

  // The UI components on this object, in component order, for the UI passes (which run several
  // times a frame over every element): looked up once, again after a UI component was added or
  // removed anywhere. Components marked for destruction may still be listed.
  struct GraphicPart {
    Graphic* graphic;
    Image* image;  // the graphic as an image, or null
    Label* label;  // the graphic as a label, or null
  };
  struct UIParts {
    std::vector<RectMask*> masks;
    std::vector<GraphicPart> graphics;
    std::vector<Label*> labels;
    std::vector<Image*> images;
    std::vector<Selectable*> selectables;
    std::vector<ScrollRect*> scrolls;
    std::vector<ContentSizeFitter*> fitters;
    std::vector<LayoutGroup*> groups;
    std::vector<LayoutElement*> layoutElements;
  };
  const UIParts& uiParts() const;
  // The live UI elements at and below this one (through UI children only) that have a content
  // size fitter, children before parents, and those that have a layout group, parents before
  // children: the work of LayoutRebuilder::Rebuild. Taken again after a UI component was added
  // or removed anywhere or the hierarchy changed (activation, parents).
  struct LayoutPlan {
    std::vector<RectTransform*> fit;
    std::vector<RectTransform*> arrange;
  };
  const LayoutPlan& layoutPlan() const;
  // The children as UI elements (null where a child is a plain transform), in order.
  const std::vector<RectTransform*>& childRects() const;
  // Every UI component's construction and destruction tells it.
  static void UIComponentsChanged() { ++s_uiVersion; }

 private:
  struct Saved;
  static void CaptureInto(const Transform* t, std::vector<Saved>& out);
  void PlanInto(LayoutPlan& plan) const;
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

  inline static std::uint64_t s_uiVersion = 1;
  inline static std::uint64_t s_rectVersion = 1;  // moves at every change of a rectangle
  mutable Rect _rect;
  mutable std::uint64_t _rectVersion = 0;
  mutable std::uint64_t _rectStamp = 0;  // GameObject::HierarchyStamp when taken
  mutable UIParts _ui;
  mutable std::uint64_t _uiVersion = 0;
  // The children when childRects was taken, their ids, and the hierarchy stamp then.
  mutable std::vector<Transform*> _childrenSeen;
  mutable std::vector<int> _childrenIds;
  mutable std::uint64_t _childrenStamp = 0;
  mutable LayoutPlan _plan;
  mutable std::uint64_t _planVersion = 0;
  mutable std::uint64_t _planStamp = 0;  // GameObject::HierarchyStamp when taken
  mutable std::vector<RectTransform*> _childRects;
};

// A member of each UI component kind the passes look up: its construction and destruction tell
// RectTransform that the UI components changed.
struct UIComponentMark {
  UIComponentMark() { RectTransform::UIComponentsChanged(); }
  UIComponentMark(const UIComponentMark&) { RectTransform::UIComponentsChanged(); }
  UIComponentMark& operator=(const UIComponentMark&) = default;
  ~UIComponentMark() { RectTransform::UIComponentsChanged(); }
};

}  // namespace engine
