#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// UI units per sprite pixel are 100 / the sprite's pixels per unit, so a sprite of the default
// 100 pixels per unit is as many units wide as it has pixels.
constexpr float kReferencePixelsPerUnit = 100.0f;
}  // namespace

Image::~Image() = default;

Ref<Sprite> Image::activeSprite() const { return _overrideSprite ? _overrideSprite : _sprite; }

void Image::SetFillAmount(float v) { _fillAmount = std::clamp(v, 0.0f, 1.0f); }

Vector2 Image::NativeSize() const {
  const Sprite* s = activeSprite().Get();
  if (!s || s->pixelsPerUnit() <= 0.0f) return {};
  const float k = kReferencePixelsPerUnit / s->pixelsPerUnit();
  return {s->rect().width * k, s->rect().height * k};
}

void Image::SetNativeSize() {
  if (!activeSprite()) return;
  RectTransform* rt = rectTransform();
  if (!rt) return;
  const Vector2 n = NativeSize();
  // Point anchors, so the size is the native size whatever the parent's size.
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta(n);
}

}  // namespace engine
