#include "app/window/GlyphAtlas.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string_view>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include "engine/core/Errors.h"

namespace app {

struct GlyphAtlas::Face {
  // stbtt_fontinfo keeps a pointer into these bytes, so they must stay in place and unchanged
  // while info is used.
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, lineGap = 0;
};

namespace {
constexpr int kPadding = 1;  // empty pixels around each glyph, so filtering never bleeds
constexpr int kMaxSize = 4096;
}  // namespace

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  size_t i = 0;
  while (i < s.size()) {
    const auto lead = static_cast<unsigned char>(s[i]);
    size_t extra = 0;
    char32_t cp = lead;
    if (lead >= 0xF0 && lead < 0xF8) extra = 3, cp = lead & 0x07u;
    else if (lead >= 0xE0) extra = 2, cp = lead & 0x0Fu;
    else if (lead >= 0xC0) extra = 1, cp = lead & 0x1Fu;
    else if (lead >= 0x80) extra = 99;  // a stray continuation byte
    // A sequence cut off by the end of the string fails here, before any read past it. For
    // example, C3 A9 gives extra 1 and cp 3, and the loop then makes (3 << 6) | 0x29 = 0xE9.
    bool ok = extra != 99 && i + extra < s.size();
    for (size_t k = 1; ok && k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(s[i + k]);
      ok = (c & 0xC0) == 0x80;
      cp = (cp << 6) | (c & 0x3Fu);
    }
    // Only one byte is skipped, so a valid character right after a broken sequence is still
    // decoded.
    if (!ok) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

GlyphAtlas::GlyphAtlas(const std::string& fontPath, int initialSize)
    : _face(std::make_unique<Face>()), _width(initialSize), _height(initialSize) {
  std::ifstream in(fontPath, std::ios::binary);
  if (!in) throw engine::IOError("Cannot read the font " + fontPath);
  _face->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  const int offset = stbtt_GetFontOffsetForIndex(_face->data.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&_face->info, _face->data.data(), offset)) {
    throw engine::IOError("Not a TrueType font: " + fontPath);
  }
  stbtt_GetFontVMetrics(&_face->info, &_face->ascent, &_face->descent, &_face->lineGap);
  _pixels.assign(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4, 0);
  // Colour is white even where alpha is 0, so filtering at a glyph's edge blends coverage alone
  // and adds no dark rim.
  for (size_t i = 0; i < _pixels.size(); i += 4) _pixels[i] = _pixels[i + 1] = _pixels[i + 2] = 255;
}

GlyphAtlas::~GlyphAtlas() = default;

// Fills the current shelf from left to right and opens a new one below its tallest glyph when w
// does not fit: at _shelfX 500 in a width of 512, a 20 pixel box moves down. A false result leaves
// x and y unset.
bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
  if (_shelfX + w > _width) {
    _shelfY += _shelfHeight;
    _shelfX = 0;
    _shelfHeight = 0;
  }
  if (w > _width || _shelfY + h > _height) return false;
  x = _shelfX;
  y = _shelfY;
  _shelfX += w;
  _shelfHeight = std::max(_shelfHeight, h);
  return true;
}

void GlyphAtlas::Grow() {
  // Doubling the height keeps every placed glyph where it is; past the limit, the width doubles
  // and the shelves go on below the old rows.
  const int newWidth = _height < kMaxSize ? _width : std::min(_width * 2, kMaxSize);
  const int newHeight = _height < kMaxSize ? _height * 2 : _height;
  if (newWidth == _width && newHeight == _height) throw engine::ArgumentOutOfRangeError("Glyph atlas is full");
  std::vector<std::uint8_t> grown(static_cast<size_t>(newWidth) * static_cast<size_t>(newHeight) * 4, 0);
  for (size_t i = 0; i < grown.size(); i += 4) grown[i] = grown[i + 1] = grown[i + 2] = 255;
  for (int row = 0; row < _height; ++row) {
    std::copy_n(_pixels.begin() + static_cast<std::ptrdiff_t>(row) * _width * 4, _width * 4,
                grown.begin() + static_cast<std::ptrdiff_t>(row) * newWidth * 4);
  }
  if (newWidth != _width) {  // new shelves start below everything placed so far
    _shelfY = _height;
    _shelfX = 0;
    _shelfHeight = 0;
  }
  _width = newWidth;
  _height = newHeight;
  _pixels = std::move(grown);
  ++_version;
}

// The reference stays valid while more glyphs are added, because std::map does not move its nodes
// and nothing here erases them. LayoutText relies on this when it stores glyph pointers.
const GlyphAtlas::Glyph& GlyphAtlas::GetGlyph(char32_t codepoint, int fontSize) {
  const auto key = std::make_pair(codepoint, fontSize);
  if (auto it = _glyphs.find(key); it != _glyphs.end()) return it->second;
  const float scale = stbtt_ScaleForMappingEmToPixels(&_face->info, static_cast<float>(fontSize));
  // A character the font lacks gives index 0, so the font's missing-glyph shape is cached under
  // that character.
  const int index = stbtt_FindGlyphIndex(&_face->info, static_cast<int>(codepoint));
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&_face->info, index, &advance, &bearing);
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&_face->info, index, scale, scale, &x0, &y0, &x1, &y1);
  Glyph g;
  g.advance = static_cast<float>(advance) * scale;
  g.width = x1 - x0;
  g.height = y1 - y0;
  g.left = static_cast<float>(x0);
  // stb's box has y pointing down from the baseline: a descender with y1 = 3 becomes bottom = -3.
  g.bottom = static_cast<float>(-y1);
  // A space has an empty box: it takes no room in the picture but is still cached for its advance.
  if (g.width > 0 && g.height > 0) {
    int px = 0, py = 0;
    while (!Place(g.width + 2 * kPadding, g.height + 2 * kPadding, px, py)) Grow();
    g.x = px + kPadding;
    g.y = py + kPadding;
    std::vector<unsigned char> coverage(static_cast<size_t>(g.width) * static_cast<size_t>(g.height));
    stbtt_MakeGlyphBitmap(&_face->info, coverage.data(), g.width, g.height, g.width, scale, scale, index);
    for (int row = 0; row < g.height; ++row)
      for (int col = 0; col < g.width; ++col)
        _pixels[(static_cast<size_t>(g.y + row) * static_cast<size_t>(_width) + static_cast<size_t>(g.x + col)) * 4 + 3] =
            coverage[static_cast<size_t>(row) * static_cast<size_t>(g.width) + static_cast<size_t>(col)];
    ++_version;
  }
  return _glyphs.emplace(key, g).first->second;
}

namespace {

// A line may break before and after a character of the CJK blocks (ideographs, kana, hangul, their
// punctuation and full-width forms), which are written without spaces between words.
bool IsCjk(char32_t cp) { return cp >= 0x2E80 && cp <= 0xFFEF; }
// Closing punctuation stays with the character before it: no line starts with one.
bool ClosesLine(char32_t cp) {
  return std::u32string_view(U"，。、；：！？）」』》〉】…,.;:!?)").find(cp) != std::u32string_view::npos;
}

}  // namespace

GlyphAtlas::Layout GlyphAtlas::LayoutText(std::string_view utf8, int fontSize, float maxWidth) {
  Layout layout;
  if (fontSize < 1) fontSize = 1;
  const float scale = stbtt_ScaleForMappingEmToPixels(&_face->info, static_cast<float>(fontSize));
  layout.ascent = static_cast<float>(_face->ascent) * scale;
  // The font's descent is normally negative, so subtracting it adds to the height: 800 - (-200) +
  // 0 gives 1000 font units before scaling.
  layout.lineHeight = static_cast<float>(_face->ascent - _face->descent + _face->lineGap) * scale;
  // First the lines, as runs of glyphs with their pen positions; then their places.
  struct Item {
    const Glyph* glyph;
    float pen;
  };
  std::vector<std::vector<Item>> lines(1);
  float pen = 0;
  // Where the current line may be wrapped: the index of the first item of the next line, and
  // how many items before it end the line (a space is dropped at a break).
  size_t breakAt = 0, keep = 0;
  bool afterCjk = false;
  for (char32_t cp : DecodeUtf8(utf8)) {
    if (cp == U'\r') continue;
    if (cp == U'\n') {
      lines.emplace_back();
      pen = 0;
      breakAt = keep = 0;
      afterCjk = false;
      continue;
    }
    const Glyph& g = GetGlyph(cp, fontSize);
    std::vector<Item>* line = &lines.back();
    // The break falls right before this character and drops nothing, so both values are equal. An
    // empty line is excluded because breakAt 0 means there is no place to wrap.
    if ((IsCjk(cp) || afterCjk) && !ClosesLine(cp) && !line->empty()) breakAt = keep = line->size();
    afterCjk = IsCjk(cp);
    // With maxWidth 100, pen 96 and advance 10, the line would reach 106 and wraps. If the items
    // after the break start at pen 60, they shift left by 60 and pen becomes 36. A space never
    // triggers a wrap; it may hang past the edge and becomes the next break itself.
    if (maxWidth > 0 && pen + g.advance > maxWidth && breakAt > 0 && cp != U' ') {
      std::vector<Item> rest(line->begin() + static_cast<std::ptrdiff_t>(breakAt), line->end());
      line->resize(keep);
      // Nothing follows the break when it lies directly before this character; shifting by pen
      // then starts the character at 0.
      const float shift = rest.empty() ? pen : rest.front().pen;
      for (Item& it : rest) it.pen -= shift;
      pen -= shift;
      lines.push_back(std::move(rest));
      // push_back may reallocate lines, so the old pointer cannot be used any more.
      line = &lines.back();
      breakAt = keep = 0;
    }
    line->push_back({&g, pen});
    pen += g.advance;
    // After "ab " breakAt is 3 and keep is 2: a later wrap leaves "ab" and the next line starts
    // with the following letter.
    if (cp == U' ') {
      breakAt = line->size();
      keep = line->size() - 1;
    }
  }
  for (size_t i = 0; i < lines.size(); ++i) {
    Line& line = layout.lines.emplace_back();
    const float y = static_cast<float>(i) * layout.lineHeight + layout.ascent;
    for (const Item& it : lines[i]) {
      const Glyph& g = *it.glyph;
      // The baseline is at y, which points down here. A bitmap with bottom -3 and height 12 rises
      // 9 above it, so its top is y - 9.
      if (g.width > 0) line.glyphs.push_back({&g, it.pen + g.left, y - (g.bottom + static_cast<float>(g.height))});
      line.width = it.pen + g.advance;
    }
  }
  float widest = 0;
  for (const Line& l : layout.lines) widest = std::max(widest, l.width);
  // Empty text still has one line, so it measures zero wide and one lineHeight high.
  layout.size = {std::ceil(widest), layout.lineHeight * static_cast<float>(layout.lines.size())};
  return layout;
}

engine::Vector2 GlyphAtlas::Measure(std::string_view utf8, int fontSize) { return LayoutText(utf8, fontSize).size; }

}  // namespace app
