#pragma once
// Sprite: a rectangle of a texture with a pivot, shown by UI images and sprite renderers.
// The rectangle is in texture pixels from the bottom-left corner; the pivot is normalised
// within the rectangle ((0, 0) bottom-left, (0.5, 0.5) centre).
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Sprite : public Asset {
 public:
  // A sprite over texture, which its owner keeps alive.
  static std::shared_ptr<Sprite> Create(Ref<Texture2D> texture, const Rect& rect, Vector2 pivot,
                                        float pixelsPerUnit = 100.0f);
  // A sprite that shares ownership of texture (e.g. a texture made only for this sprite).
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const Rect& rect, Vector2 pivot,
                                        float pixelsPerUnit = 100.0f);

  Ref<Texture2D> texture() const { return _texture; }
  const Rect& rect() const { return _rect; }
  // Normalised pivot, as given to Create.
  Vector2 pivot() const { return _pivot; }
  // The pivot in pixels from the rectangle's bottom-left corner.
  Vector2 pivotPixels() const { return {_pivot.x * _rect.width, _pivot.y * _rect.height}; }
  float pixelsPerUnit() const { return _pixelsPerUnit; }
  // Nine-slice borders in texture pixels (x left, y bottom, z right, w top): sliced images keep
  // these edges unstretched. Zero: the sprite stretches as a whole.
  Vector4 border() const { return _border; }
  void SetBorder(Vector4 border) { _border = border; }

  explicit Sprite(std::string name) : Asset(std::move(name)) {}

 private:
  Ref<Texture2D> _texture;
  std::shared_ptr<Texture2D> _ownedTexture;
  Rect _rect;
  Vector2 _pivot;
  float _pixelsPerUnit = 100.0f;
  Vector4 _border;
};

}  // namespace engine
