/*
 * Turns the UI draw list into one vertex array and a list of batches, then sends both to OpenGL.
 * Draw walks the items in order; AddImage and AddText call Begin to pick the batch, then add quads
 * and triangles, which AddTriangle maps from the item's own frame to screen pixels. Vertices and
 * batches are shared by these helpers and rebuilt on each Draw, so adding vertices relies on a
 * Begin before it. Text vertices carry atlas pixel coordinates until the whole list is laid out;
 * only then are they normalised and the atlas uploaded.
 */
#include "app/window/UiPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace app {
namespace {

// Maps screen pixels to clip space: on a 1920 pixel wide screen x = 960 becomes 0 and x = 1920
// becomes 1. Y needs no flip, as it points up in both.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
  vUv = aUv;
  vColor = aColor;
}
)";

const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = texture(uTex, vUv) * vColor; }
)";

float Length(engine::Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

}  // namespace

// Keeps references to the atlas and the cache, so both must outlive the painter. The atlas texture
// only gets its name here; Draw fills it.
UiPainter::UiPainter(GlyphAtlas& atlas, GlTextureCache& textures)
    : _atlas(atlas), _textures(textures), _program(kVertex, kFragment) {
  glGenVertexArrays(1, &_vao);
  glGenBuffers(1, &_vbo);
  glGenTextures(1, &_atlasTexture);
  glBindVertexArray(_vao);
  // glVertexAttribPointer records the buffer bound at the time of the call, so this comes before
  // the three attributes.
  glBindBuffer(GL_ARRAY_BUFFER, _vbo);
  // Eight floats make 32 bytes a vertex: position at 0, texture coordinates at 8, colour at 16.
  // The attribute numbers match the locations in kVertex.
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, r)));
  glBindVertexArray(0);
}

UiPainter::~UiPainter() {
  glDeleteTextures(1, &_atlasTexture);
  glDeleteBuffers(1, &_vbo);
  glDeleteVertexArrays(1, &_vao);
}

// Opens a batch unless the last one has the same texture and clip. Only the last is compared,
// because joining an earlier one would draw this item beneath those in between: textures A, A, B,
// A give three batches.
void UiPainter::Begin(const engine::UIDrawItem& item, GLuint texture) {
  if (!_batches.empty()) {
    const Batch& last = _batches.back();
    const bool sameClip = last.clipped == item.clipped &&
                          (!item.clipped || (last.clip.x == item.clip.x && last.clip.y == item.clip.y &&
                                             last.clip.width == item.clip.width && last.clip.height == item.clip.height));
    if (last.texture == texture && sameClip) return;
  }
  // The batch starts where the next vertex will land; its count grows in AddTriangle.
  _batches.push_back({texture, item.clipped, item.clip, _vertices.size(), 0});
}

// Appends three vertices to the open batch. Corner 0 is the lower left, 1 the upper left and 3 the
// lower right; a null color means the item's own.
void UiPainter::AddTriangle(const engine::UIDrawItem& item, const float (&p)[3][4], const engine::Color* color) {
  // p: local x, y, u, v. The item's frame: origin at its lower-left corner, axes along its
  // lower and left edges (so rotated and scaled controls draw as laid out).
  const engine::Vector2 o = item.corners[0];
  const engine::Vector2 ex = item.corners[3] - item.corners[0];
  const engine::Vector2 ey = item.corners[1] - item.corners[0];
  const float w = Length(ex), h = Length(ey);
  // An edge of zero length has no direction, so a fixed axis stands in and the division by zero is
  // avoided.
  const engine::Vector2 ux = w > 0 ? ex / w : engine::Vector2(1, 0);
  const engine::Vector2 uy = h > 0 ? ey / h : engine::Vector2(0, 1);
  const engine::Color& c = color ? *color : item.color;
  for (const auto& q : p) {
    // For an item turned a quarter counterclockwise at (100, 50), ux is (0, 1), so local (10, 0)
    // lands on (100, 60).
    const engine::Vector2 s = o + ux * q[0] + uy * q[1];
    _vertices.push_back({s.x, s.y, q[2], q[3], c.r, c.g, c.b, c.a});
  }
  _batches.back().count += 3;
}

void UiPainter::AddQuad(const engine::UIDrawItem& item, float x0, float y0, float x1, float y1, float u0, float v0,
                        float u1, float v1, const engine::Color* color) {
  // Drops empty quads, such as a fill of 0 or the slices of a side without a border.
  if (x1 <= x0 || y1 <= y0) return;
  AddTriangle(item, {{x0, y0, u0, v0}, {x0, y1, u0, v1}, {x1, y1, u1, v1}}, color);
  AddTriangle(item, {{x0, y0, u0, v0}, {x1, y1, u1, v1}, {x1, y0, u1, v0}}, color);
}

// Draws nine quads for a sliced sprite with a border, a part of the picture for a filled image,
// and a single quad otherwise. A sliced image without sprite, texture or border also ends as the
// single quad.
void UiPainter::AddImage(const engine::UIDrawItem& item) {
  const float w = Length(item.corners[3] - item.corners[0]);
  const float h = Length(item.corners[1] - item.corners[0]);
  const engine::Sprite* sprite = item.sprite.Get();
  const engine::Texture2D* picture = sprite ? sprite->texture().Get() : nullptr;
  Begin(item, _textures.Get(picture));
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  if (sprite && picture && picture->width() > 0 && picture->height() > 0) {
    const auto tw = static_cast<float>(picture->width()), th = static_cast<float>(picture->height());
    // The sprite's rectangle as fractions of its texture: 64 pixels from x = 128 in a 256 pixel
    // wide texture give u from 0.5 to 0.75.
    u0 = sprite->rect().x / tw;
    v0 = sprite->rect().y / th;
    u1 = (sprite->rect().x + sprite->rect().width) / tw;
    v1 = (sprite->rect().y + sprite->rect().height) / th;
  }
  using Type = engine::Image::Type;
  if (item.imageType == Type::Sliced && sprite && picture) {
    const engine::Vector4 b = sprite->border();
    if (b.x + b.y + b.z + b.w > 0) {
      // Edges keep their pixel size (scaled down together when the rectangle is smaller).
      const float toScreen = 100.0f / std::max(sprite->pixelsPerUnit(), 1e-3f);
      float l = b.x * toScreen, r = b.z * toScreen, bo = b.y * toScreen, t = b.w * toScreen;
      // Borders of 20 and 20 in a width of 30 give fitX = 0.75: each shrinks to 15 and the middle
      // column gets no width.
      const float fitX = l + r > w ? w / (l + r) : 1.0f, fitY = bo + t > h ? h / (bo + t) : 1.0f;
      l *= fitX, r *= fitX, bo *= fitY, t *= fitY;
      const auto tw = static_cast<float>(picture->width()), th = static_cast<float>(picture->height());
      const float xs[4] = {0, l, w - r, w}, ys[4] = {0, bo, h - t, h};
      // The texture is cut at the unscaled border, so a squeezed edge still shows its whole strip.
      const float us[4] = {u0, u0 + b.x / tw, u1 - b.z / tw, u1}, vs[4] = {v0, v0 + b.y / th, v1 - b.w / th, v1};
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) AddQuad(item, xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j], us[i + 1], vs[j + 1]);
      return;
    }
  }
  if (item.imageType == Type::Filled) {
    const float f = std::clamp(item.fillAmount, 0.0f, 1.0f);
    using Fill = engine::Image::FillMethod;
    if (item.fillMethod == Fill::Horizontal) {
      // Size and texture range shrink together: f = 0.25 of a 200 pixel width draws 50 pixels with
      // the picture's first quarter, cut rather than squeezed.
      AddQuad(item, 0, 0, w * f, h, u0, v0, u0 + (u1 - u0) * f, v1);
    } else if (item.fillMethod == Fill::Vertical) {
      AddQuad(item, 0, 0, w, h * f, u0, v0, u1, v0 + (v1 - v0) * f);
    } else {
      // Radial from the top, as a fan from the centre over points on the rectangle's edge.
      const int steps = 64;
      const float sweep = f * 2.0f * 3.14159265f;
      // Finds where a ray from the centre meets the rectangle, with angle 0 pointing up and
      // positive angles turning clockwise. The nearer side wins: in 200 x 100 at 45 degrees sx is
      // about 141 and sy about 71, giving the point (150, 100).
      auto edge = [&](float angle, float (&out)[4]) {
        const float dx = std::sin(angle), dy = std::cos(angle);
        const float sx = std::abs(dx) > 1e-6f ? (w * 0.5f) / std::abs(dx) : 1e9f;
        const float sy = std::abs(dy) > 1e-6f ? (h * 0.5f) / std::abs(dy) : 1e9f;
        const float k = std::min(sx, sy);
        const float x = w * 0.5f + dx * k, y = h * 0.5f + dy * k;
        out[0] = x, out[1] = y, out[2] = u0 + (u1 - u0) * x / w, out[3] = v0 + (v1 - v0) * y / h;
      };
      const float dir = item.fillClockwise ? 1.0f : -1.0f;
      // The sweep is split into 64 triangles whatever its size, so at f = 0.5 each spans about 2.8
      // degrees.
      for (int i = 0; i < steps && f > 0; ++i) {
        float p[3][4] = {{w * 0.5f, h * 0.5f, (u0 + u1) * 0.5f, (v0 + v1) * 0.5f}, {}, {}};
        edge(dir * sweep * static_cast<float>(i) / steps, p[1]);
        edge(dir * sweep * static_cast<float>(i + 1) / steps, p[2]);
        AddTriangle(item, p);
      }
    }
    return;
  }
  AddQuad(item, 0, 0, w, h, u0, v0, u1, v1);
}

void UiPainter::AddText(const engine::UIDrawItem& item) {
  const float w = Length(item.corners[3] - item.corners[0]);
  const float h = Length(item.corners[1] - item.corners[0]);
  const GlyphAtlas::Layout layout = _atlas.LayoutText(item.text, static_cast<int>(std::lround(item.fontSize)), item.wrap ? w : 0);
  Begin(item, _atlasTexture);
  const int a = static_cast<int>(item.alignment);
  // For example, 5 gives column 2 and row 1, the middle right.
  const int column = a % 3, row = a / 3;  // TextAnchor: upper, middle, lower rows of left, centre, right
  // Height of the text block's upper edge above the item's lower edge: for h = 100 and a block of
  // 40 it is 100, 70 or 40.
  const float top = row == 0 ? h : row == 1 ? (h + layout.size.y) * 0.5f : layout.size.y;
  // Glyph corners stay in atlas pixels until the atlas size is final (see Draw).
  auto glyphs = [&](float dx, float dy, const engine::Color* color) {
    for (const GlyphAtlas::Line& line : layout.lines) {
      // Each line is aligned by its own width, so centred lines of different lengths each sit in
      // the middle.
      const float left = column == 0 ? 0 : column == 1 ? (w - line.width) * 0.5f : w - line.width;
      for (const GlyphAtlas::Placed& p : line.glyphs) {
        const float x0 = std::round(left + p.x) + dx, y1 = std::round(top - p.y) + dy;
        const auto gw = static_cast<float>(p.glyph->width), gh = static_cast<float>(p.glyph->height);
        const auto gx = static_cast<float>(p.glyph->x), gy = static_cast<float>(p.glyph->y);
        // The quad's lower edge takes gy + gh and its upper edge gy, since glyph rows run
        // downwards in the atlas.
        AddQuad(item, x0, y1 - gh, x0 + gw, y1, gx, gy + gh, gx + gw, gy, color);
      }
    }
  };
  if (item.outlineWidth > 0.0f && item.outlineColor.a > 0.0f) {
    engine::Color outline = item.outlineColor;
    // The outline fades along with the text.
    outline.a *= item.color.a;
    // Whole pixel offsets of at least 1 keep the copies on the same pixel steps as the face; a
    // width of 3 gives 3 straight and 2 diagonally.
    const float d = std::max(1.0f, std::round(item.outlineWidth));
    const float diagonal = std::round(d * 0.7071f);
    const float offsets[8][2] = {{-d, 0}, {d, 0}, {0, -d}, {0, d}, {-diagonal, -diagonal}, {diagonal, -diagonal},
                                 {-diagonal, diagonal}, {diagonal, diagonal}};
    for (const auto& o : offsets) glyphs(o[0], o[1], &outline);
  }
  glyphs(0, 0, nullptr);
}

void UiPainter::Draw(const std::vector<engine::UIDrawItem>& items, int width, int height) {
  _vertices.clear();
  _batches.clear();
  _drawCalls = 0;
  for (const engine::UIDrawItem& item : items) {
    // This skips a text's outline too, as its alpha is multiplied by the item's.
    if (item.color.a <= 0.0f) continue;
    if (item.kind == engine::UIDrawItem::Kind::Text) {
      if (!item.text.empty()) AddText(item);
    } else {
      AddImage(item);
    }
  }
  if (_vertices.empty()) return;
  // Text coordinates were atlas pixels: normalise them now that every glyph is in.
  const float aw = static_cast<float>(_atlas.width()), ah = static_cast<float>(_atlas.height());
  for (const Batch& b : _batches)
    if (b.texture == _atlasTexture)
      for (size_t i = b.first; i < b.first + b.count; ++i) _vertices[i].u /= aw, _vertices[i].v /= ah;
  // Checked after the layout of all items, so new glyphs cost at most one upload per Draw.
  if (_atlasVersion != _atlas.version()) {
    GlTextureCache::Upload(_atlasTexture, _atlas.width(), _atlas.height(), _atlas.pixels().data());
    _atlasVersion = _atlas.version();
  }

  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  // The quads wind clockwise, which GL takes for back faces by default, and radial fills wind
  // either way.
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that it adds up as coverage: 0.5 over an opaque pixel stays 1,
  // where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  _program.Use();
  glUniform2f(_program.Uniform("uScreen"), static_cast<float>(width), static_cast<float>(height));
  glUniform1i(_program.Uniform("uTex"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)), _vertices.data(), GL_STREAM_DRAW);
  for (const Batch& b : _batches) {
    // A text may open a batch and add no visible glyph to it.
    if (b.count == 0) continue;
    if (b.clipped) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(static_cast<GLint>(std::floor(b.clip.xMin())), static_cast<GLint>(std::floor(b.clip.yMin())),
                static_cast<GLsizei>(std::max(0.0f, std::ceil(std::abs(b.clip.width)))),
                static_cast<GLsizei>(std::max(0.0f, std::ceil(std::abs(b.clip.height)))));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glBindTexture(GL_TEXTURE_2D, b.texture);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
    ++_drawCalls;
  }
  // Left on, the scissor would also cut later draws and clears.
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
}

}  // namespace app
