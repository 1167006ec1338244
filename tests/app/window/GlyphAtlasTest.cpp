// The glyph atlas: layout that measuring and drawing share, and growth as new glyphs come.
#include <gtest/gtest.h>

#include <vector>

#include "app/window/GlyphAtlas.h"

namespace {

using app::GlyphAtlas;

// Checks text layout, the growth of the atlas picture, and UTF-8 decoding. LayoutText splits text
// into lines of placed glyphs and adds glyphs the atlas does not hold yet, while Measure gives the
// size of that same layout, so measured and drawn text agree. Glyph places must survive growth,
// because layouts made earlier still refer to them.
TEST(GlyphAtlasTest, LinesAdvancesAndAlignment) {
  GlyphAtlas atlas;
  const GlyphAtlas::Layout one = atlas.LayoutText("金币", 32);
  const GlyphAtlas::Layout two = atlas.LayoutText("金币\n金", 32);
  ASSERT_EQ(two.lines.size(), 2u);
  EXPECT_EQ(two.lines[0].width, one.lines[0].width);
  EXPECT_FLOAT_EQ(two.size.y, 2 * one.size.y);
  EXPECT_NEAR(one.lines[0].width, 64.0f, 4.0f) << "CJK glyphs advance about one em";
  // The second line's glyphs sit one line lower.
  EXPECT_FLOAT_EQ(two.lines[1].glyphs[0].y - two.lines[0].glyphs[0].y, two.lineHeight);
  EXPECT_EQ(atlas.Measure("金币", 32), one.size);
  EXPECT_EQ(atlas.Measure("", 32).x, 0.0f);
}

// Wrapping at a width: each wrapped line is laid out exactly as its text alone would be.
TEST(GlyphAtlasTest, WrapsAtCjkCharactersAndSpacesOnly) {
  GlyphAtlas atlas;
  // Equal to the font size used below, so 2.5 em is 80 pixels: two CJK glyphs of about 32 fit, a
  // third would reach 96. In the punctuation case 3.5 em is 112 pixels and three glyphs fit, but
  // the comma would then start the next line, so the glyph before it moves down too.
  const float em = 32;
  struct Case {
    const char* text;
    float maxWidth;
    std::vector<const char*> lines;
  };
  const std::vector<Case> cases = {
      {"金币金币金币", 2.5f * em, {"金币", "金币", "金币"}},
      {"金币金币金币", 0, {"金币金币金币"}},  // no width: no wrapping
      {"coin coin coin", atlas.Measure("coin coin", 32).x + 1, {"coin coin", "coin"}},
      {"金币abc", 2.5f * em, {"金币", "abc"}},
      {"abc金币", 2.5f * em, {"abc", "金币"}},
      {"abcdefghijklmnop", 2 * em, {"abcdefghijklmnop"}},  // one word overflows, uncut
      {"金币\n金币金币", 2.5f * em, {"金币", "金币", "金币"}},
      {"金币金，币", 3.5f * em, {"金币", "金，币"}},  // no line starts with closing punctuation
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const GlyphAtlas::Layout wrapped = atlas.LayoutText(c.text, 32, c.maxWidth);
    ASSERT_EQ(wrapped.lines.size(), c.lines.size());
    for (size_t i = 0; i < c.lines.size(); ++i) {
      // Copied, since the layout it comes from is gone at the end of the statement.
      const GlyphAtlas::Line alone = atlas.LayoutText(c.lines[i], 32).lines[0];
      const GlyphAtlas::Line& line = wrapped.lines[i];
      EXPECT_FLOAT_EQ(line.width, alone.width) << c.lines[i];
      ASSERT_EQ(line.glyphs.size(), alone.glyphs.size()) << c.lines[i];
      for (size_t j = 0; j < line.glyphs.size(); ++j) {
        // Both layouts must refer to the same atlas entry, not merely to equal ones.
        EXPECT_EQ(line.glyphs[j].glyph, alone.glyphs[j].glyph);
        // Positions start afresh on each line, and a space at the break belongs to neither line.
        EXPECT_FLOAT_EQ(line.glyphs[j].x, alone.glyphs[j].x);
        EXPECT_FLOAT_EQ(line.glyphs[j].y - alone.glyphs[j].y, static_cast<float>(i) * wrapped.lineHeight);
      }
    }
  }
}

TEST(GlyphAtlasTest, GrowsKeepingGlyphsAlreadyPlaced) {
  GlyphAtlas atlas(GlyphAtlas::kDefaultFont, 64);
  const GlyphAtlas::Layout first = atlas.LayoutText("金", 40);
  // A copy, so the pixels read after the growth come from the glyph's old place; had it moved, the
  // comparison would fail.
  const GlyphAtlas::Glyph g = *first.lines[0].glyphs[0].glyph;
  // Pixels are four bytes each, row by row, with alpha last: at width 64, pixel (2, 1) is at (64 +
  // 2) * 4 + 3 = 267. Width and pixels are fetched anew on each call, so it still works after the
  // atlas has grown.
  auto alphaAt = [&](int x, int y) { return atlas.pixels()[(static_cast<size_t>(y) * static_cast<size_t>(atlas.width()) + static_cast<size_t>(x)) * 4 + 3]; };
  std::vector<int> before;
  for (int y = g.y; y < g.y + g.height; ++y)
    for (int x = g.x; x < g.x + g.width; ++x) before.push_back(alphaAt(x, y));
  const int version = atlas.version();

  // Thirteen new glyphs of 40 pixels need more room than the starting height of 64.
  atlas.LayoutText("一二三四五六七八九十百千万", 40);
  EXPECT_GT(atlas.height(), 64);
  EXPECT_GT(atlas.version(), version);
  std::vector<int> after;
  for (int y = g.y; y < g.y + g.height; ++y)
    for (int x = g.x; x < g.x + g.width; ++x) after.push_back(alphaAt(x, y));
  EXPECT_EQ(before, after);
  // Without this check, two equally blank areas would pass the comparison above.
  EXPECT_GT(*std::max_element(after.begin(), after.end()), 200) << "the glyph has ink";
}

TEST(GlyphAtlasTest, DecodesUtf8AndReplacesBadBytes) {
  EXPECT_EQ(app::DecodeUtf8("a金\xF0\x9F\x98\x80"), (std::u32string{U'a', U'金', U'\U0001F600'}));
  // The first two bytes of a three-byte character with the last one missing: each gives its own
  // replacement character.
  EXPECT_EQ(app::DecodeUtf8("\xE9\x87"), (std::u32string{U'\uFFFD', U'\uFFFD'}));
  // A stray continuation byte costs only itself, and decoding goes on with the next byte.
  EXPECT_EQ(app::DecodeUtf8("\x80z"), (std::u32string{U'\uFFFD', U'z'}));
}

}  // namespace
