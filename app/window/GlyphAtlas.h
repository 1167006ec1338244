#pragma once
// GlyphAtlas: a TrueType font (the CJK font the game's texts need) rasterised on demand into one
// RGBA picture (white, coverage in alpha), and the text layout that drawing and Label's measure
// share, so the UI lays out exactly what is drawn.
//
// Glyphs are rasterised per (character, pixel size) the first time a text needs them; the
// picture grows (doubling its height, then its width) when a new glyph does not fit, and
// version() changes whenever its pixels do, so the painter knows to upload it again.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Vector2.h"

namespace app {

class GlyphAtlas {
 public:
  // A glyph's place in the atlas and its metrics, in pixels (y up from the baseline).
  struct Glyph {
    int x = 0, y = 0, width = 0, height = 0;  // in the atlas, from its top-left corner
    float left = 0, bottom = 0;               // offset of the bitmap's lower-left from the pen
    float advance = 0;
  };
  // One glyph placed by Layout: its quad relative to the text's top-left corner (y down).
  struct Placed {
    const Glyph* glyph;
    float x, y;  // top-left corner of the bitmap
  };
  struct Line {
    float width = 0;
    std::vector<Placed> glyphs;
  };
  struct Layout {
    std::vector<Line> lines;
    float lineHeight = 0;
    float ascent = 0;
    engine::Vector2 size;  // widest line by lines x lineHeight
  };

  // The font file used by the desktop program (from the fonts-wqy-microhei package).
  static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

  // Loads a TrueType or TrueType-collection file (its first face). Throws IOError.
  explicit GlyphAtlas(const std::string& fontPath = kDefaultFont, int initialSize = 512);
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // Lays text out at fontSize pixels: one line per '\n', glyphs rasterised as needed. With a
  // maxWidth above 0 a line that would grow past it is wrapped: before or after a CJK
  // character (never before closing punctuation), or after the last space (the space is
  // dropped). A word without such a break overflows rather than being cut.
  Layout LayoutText(std::string_view utf8, int fontSize, float maxWidth = 0);
  // The size LayoutText gives (Label::SetMeasure's function).
  engine::Vector2 Measure(std::string_view utf8, int fontSize);

  int width() const { return _width; }
  int height() const { return _height; }
  // RGBA, top row first.
  const std::vector<std::uint8_t>& pixels() const { return _pixels; }
  // Changes whenever pixels() does.
  int version() const { return _version; }
  int glyphCount() const { return static_cast<int>(_glyphs.size()); }

 private:
  struct Face;
  const Glyph& GetGlyph(char32_t codepoint, int fontSize);
  bool Place(int w, int h, int& x, int& y);
  void Grow();

  std::unique_ptr<Face> _face;
  std::map<std::pair<char32_t, int>, Glyph> _glyphs;
  int _width, _height;
  std::vector<std::uint8_t> _pixels;
  int _version = 0;
  // Shelf packing: rows of glyphs from the top.
  int _shelfX = 0, _shelfY = 0, _shelfHeight = 0;
};

// Decodes UTF-8; malformed bytes come out as U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);

}  // namespace app
