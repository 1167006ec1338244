#pragma once
// UiPainter: draws the UI module's draw list over the frame, in order: images (plain, sliced or
// filled, with their sprite or as plain quads of their colour) and texts from the glyph atlas
// (an outlined text draws its glyphs in the outline colour at eight offsets first), each cut to
// its clip rectangle. Consecutive items that share a texture and a clip are drawn
// in one call. Needs a current GL context for its whole life.
#include <epoxy/gl.h>

#include <vector>

#include "app/window/GlProgram.h"
#include "app/window/GlTextureCache.h"
#include "app/window/GlyphAtlas.h"
#include "engine/ui/UIDrawItem.h"

namespace app {

class UiPainter {
 public:
  UiPainter(GlyphAtlas& atlas, GlTextureCache& textures);
  ~UiPainter();
  UiPainter(const UiPainter&) = delete;
  UiPainter& operator=(const UiPainter&) = delete;

  // Draws items over a width x height pixel surface (screen pixels, lower-left origin).
  void Draw(const std::vector<engine::UIDrawItem>& items, int width, int height);
  // GL draw calls of the last Draw.
  int drawCalls() const { return _drawCalls; }

 private:
  struct Vertex {
    float x, y, u, v, r, g, b, a;
  };
  struct Batch {
    GLuint texture;
    bool clipped;
    engine::Rect clip;
    size_t first, count;
  };
  void AddImage(const engine::UIDrawItem& item);
  void AddText(const engine::UIDrawItem& item);
  // A quad in the item's own frame (lx, ly from its lower-left corner, in pixels), in the item's
  // colour unless another is given.
  void AddQuad(const engine::UIDrawItem& item, float x0, float y0, float x1, float y1, float u0, float v0, float u1,
               float v1, const engine::Color* color = nullptr);
  void AddTriangle(const engine::UIDrawItem& item, const float (&p)[3][4], const engine::Color* color = nullptr);
  void Begin(const engine::UIDrawItem& item, GLuint texture);

  GlyphAtlas& _atlas;
  GlTextureCache& _textures;
  GlProgram _program;
  GLuint _vao = 0, _vbo = 0, _atlasTexture = 0;
  int _atlasVersion = -1;
  std::vector<Vertex> _vertices;
  std::vector<Batch> _batches;
  int _drawCalls = 0;
};

}  // namespace app
