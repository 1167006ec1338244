#pragma once
// UIDrawItem: one thing the front end draws for the UI, in screen pixels (lower-left origin,
// y up). The UI module lists them in draw order (later items on top); the front end only fills
// quads and draws texts.
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace engine {

class Graphic;
class Sprite;

struct UIDrawItem {
  enum class Kind { Image, Text };
  Kind kind = Kind::Image;
  // Lower-left, upper-left, upper-right, lower-right.
  Vector2 corners[4];
  // The graphic's colour times its control's tint.
  Color color;
  // Images: the sprite (unset: a plain quad of the colour) and how it is filled.
  Ref<Sprite> sprite;
  Image::Type imageType = Image::Type::Simple;
  Image::FillMethod fillMethod = Image::FillMethod::Horizontal;
  float fillAmount = 1.0f;
  bool fillClockwise = true;
  // Texts.
  std::string text;
  float fontSize = 0.0f;  // pixels
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;  // wrap lines to the rectangle's width
  Color outlineColor{0.0f, 0.0f, 0.0f, 0.0f};
  float outlineWidth = 0.0f;  // pixels; no outline at 0
  // Drawing is cut to clip when clipped (masks above the graphic).
  bool clipped = false;
  Rect clip;
  const Graphic* source = nullptr;
};

}  // namespace engine
