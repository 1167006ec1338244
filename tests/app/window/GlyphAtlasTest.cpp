// The glyph atlas: layout that measuring and drawing share, and growth as new glyphs come.
#include <gtest/gtest.h>

#include "app/window/GlyphAtlas.h"

namespace {

using app::GlyphAtlas;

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

TEST(GlyphAtlasTest, GrowsKeepingGlyphsAlreadyPlaced) {
  GlyphAtlas atlas(GlyphAtlas::kDefaultFont, 64);
  const GlyphAtlas::Layout first = atlas.LayoutText("金", 40);
  const GlyphAtlas::Glyph g = *first.lines[0].glyphs[0].glyph;
  auto alphaAt = [&](int x, int y) { return atlas.pixels()[(static_cast<size_t>(y) * static_cast<size_t>(atlas.width()) + static_cast<size_t>(x)) * 4 + 3]; };
  std::vector<int> before;
  for (int y = g.y; y < g.y + g.height; ++y)
    for (int x = g.x; x < g.x + g.width; ++x) before.push_back(alphaAt(x, y));
  const int version = atlas.version();

  atlas.LayoutText("一二三四五六七八九十百千万", 40);
  EXPECT_GT(atlas.height(), 64);
  EXPECT_GT(atlas.version(), version);
  std::vector<int> after;
  for (int y = g.y; y < g.y + g.height; ++y)
    for (int x = g.x; x < g.x + g.width; ++x) after.push_back(alphaAt(x, y));
  EXPECT_EQ(before, after);
  EXPECT_GT(*std::max_element(after.begin(), after.end()), 200) << "the glyph has ink";
}

TEST(GlyphAtlasTest, DecodesUtf8AndReplacesBadBytes) {
  EXPECT_EQ(app::DecodeUtf8("a金\xF0\x9F\x98\x80"), (std::u32string{U'a', U'金', U'\U0001F600'}));
  EXPECT_EQ(app::DecodeUtf8("\xE9\x87"), (std::u32string{U'\uFFFD', U'\uFFFD'}));
  EXPECT_EQ(app::DecodeUtf8("\x80z"), (std::u32string{U'\uFFFD', U'z'}));
}

}  // namespace
