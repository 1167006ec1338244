/*
 * Turns engine pictures into GL textures and reuses them while their size and version match the
 * last upload. On a mismatch, Get sends the pixels through Upload into the same texture name, so
 * names handed out earlier keep working. Construction, Get and destruction all call GL, so a
 * context must be current for each.
 */
#include "app/window/GlTextureCache.h"

#include <cstdint>

#include "engine/render/Texture2D.h"

namespace app {

void GlTextureCache::Upload(GLuint texture, int width, int height, const void* rgba) {
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  // GL's default minifying filter reads mipmaps; with only level 0 uploaded, the texture would be
  // incomplete without this.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GlTextureCache::GlTextureCache() {
  glGenTextures(1, &_white);
  const std::uint8_t white[4] = {255, 255, 255, 255};
  Upload(_white, 1, 1, white);
}

GlTextureCache::~GlTextureCache() {
  for (auto& [id, e] : _textures) glDeleteTextures(1, &e.texture);
  glDeleteTextures(1, &_white);
}

GLuint GlTextureCache::Get(const engine::Texture2D* picture) {
  if (!picture || picture->width() == 0 || picture->height() == 0) return _white;
  Entry& e = _textures[picture->GetInstanceID()];
  if (e.texture && e.width == picture->width() && e.height == picture->height() && e.version == picture->version())
    return e.texture;
  if (!e.texture) glGenTextures(1, &e.texture);
  e.width = picture->width();
  e.height = picture->height();
  e.version = picture->version();
  // Texture2D keeps its bottom row first, which is GL's order.
  Upload(e.texture, e.width, e.height, picture->pixels().data());
  return e.texture;
}

}  // namespace app
