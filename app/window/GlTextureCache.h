#pragma once
// GlTextureCache: the GL textures of the engine's pictures, uploaded on first use and kept by
// the picture's instance id (unique in a run), uploaded again when the picture's pixels change;
// plus a 1x1 white texture for untextured drawing.
#include <epoxy/gl.h>

#include <cstdint>
#include <map>

namespace engine {
class Texture2D;
}

namespace app {

class GlTextureCache {
 public:
  GlTextureCache();
  ~GlTextureCache();
  GlTextureCache(const GlTextureCache&) = delete;
  GlTextureCache& operator=(const GlTextureCache&) = delete;

  // The texture of picture (uploaded again when its pixels or size changed); white for null.
  GLuint Get(const engine::Texture2D* picture);
  GLuint White() const { return _white; }

  // Uploads RGBA pixels (rows in GL order: the first row is t = 0) into texture.
  static void Upload(GLuint texture, int width, int height, const void* rgba);

 private:
  struct Entry {
    GLuint texture = 0;
    int width = 0, height = 0;
    std::uint64_t version = 0;
  };
  std::map<int, Entry> _textures;
  GLuint _white = 0;
};

}  // namespace app
