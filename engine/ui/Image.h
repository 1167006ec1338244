#pragma once
// Image: a sprite (or a plain rectangle of its colour when it has none) drawn in its rectangle.
//
// The override sprite, when set, is shown instead of the sprite without replacing it. Filled
// images show only fillAmount of the picture (horizontally, vertically or radially), which is
// what progress bars drive. Subclasses (images that load their picture from elsewhere) may
// override the sprite setters.
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Sprite;

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  ~Image() override;

  Ref<Sprite> sprite() const { return _sprite; }
  virtual void SetSprite(Ref<Sprite> s) { _sprite = std::move(s); }
  Ref<Sprite> overrideSprite() const { return _overrideSprite; }
  virtual void SetOverrideSprite(Ref<Sprite> s) { _overrideSprite = std::move(s); }
  // The sprite drawn: the override sprite when it is alive, else the sprite (may be unset).
  Ref<Sprite> activeSprite() const;

  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  bool fillClockwise = true;
  bool preserveAspect = false;
  float fillAmount() const { return _fillAmount; }
  void SetFillAmount(float v);

  // The active sprite's size in UI units (its pixel size at 100 pixels per unit); zero without
  // a sprite.
  Vector2 NativeSize() const;
  // Resizes the rectangle to the native size of the active sprite (anchors joined at the lower
  // anchor); nothing without a sprite.
  virtual void SetNativeSize();

 private:
  Ref<Sprite> _sprite;
  Ref<Sprite> _overrideSprite;
  float _fillAmount = 1.0f;
};

}  // namespace engine
