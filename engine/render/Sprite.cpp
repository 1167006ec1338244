/*
 * Fills in sprites through one path: the shared_ptr overload calls the Ref overload, then adds
 * ownership.
 */
#include "engine/render/Sprite.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(Ref<Texture2D> texture, const Rect& rect, Vector2 pivot, float pixelsPerUnit) {
  // A null texture is accepted and gives the sprite an empty name.
  auto sprite = std::make_shared<Sprite>(texture ? texture->name() : std::string());
  sprite->_texture = texture;
  sprite->_rect = rect;
  sprite->_pivot = pivot;
  sprite->_pixelsPerUnit = pixelsPerUnit;
  return sprite;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const Rect& rect, Vector2 pivot,
                                       float pixelsPerUnit) {
  auto sprite = Create(Ref<Texture2D>(texture), rect, pivot, pixelsPerUnit);
  // This share keeps the texture behind _texture alive as long as the sprite.
  sprite->_ownedTexture = std::move(texture);
  return sprite;
}

}  // namespace engine
