/*
 * Registers two loaders for the same png extension, told apart by the requested type.
 */
#include "engine/render/RenderContent.h"

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/Resources.h"

namespace engine {

void RenderContent::RegisterLoaders() {
  Resources::RegisterLoader<Texture2D>({"png"}, [](const std::string& file, const std::string&) {
    return Texture2D::LoadFile(file);
  });
  Resources::RegisterLoader<Sprite>({"png"}, [](const std::string& file, const std::string&) {
    std::shared_ptr<Texture2D> texture = Texture2D::LoadFile(file);
    // The size is read before the next line moves the pointer away; that move also makes the
    // sprite an owner of the texture.
    const Rect whole(0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    return Sprite::Create(std::move(texture), whole, Vector2(0.5f, 0.5f));
  });
}

}  // namespace engine
