/*
 * These tests cover pixel storage and PNG files for Texture2D, how a Sprite holds its texture, and
 * loading both by resource path. Pattern() supplies a small image whose pixels all differ, which
 * is saved, read back and compared byte for byte. The last test needs the content path set and the
 * loaders registered before Resources::Load can find the file.
 */
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Errors.h"
#include "engine/render/RenderContent.h"
#include "engine/render/Sprite.h"
#include "engine/storage/Application.h"
#include "engine/storage/Resources.h"
#include "support/TempFolder.h"

namespace engine {
namespace {


// A 3x2 texture whose every pixel differs, so a flipped or transposed copy shows.
std::shared_ptr<Texture2D> Pattern() {
  auto t = std::make_shared<Texture2D>(3, 2, "pattern");
  for (int y = 0; y < 2; ++y) {
    // Alpha runs from 1/6 to 6/6 in steps of one pixel, so it alone identifies each pixel; red
    // follows x and green follows y.
    for (int x = 0; x < 3; ++x) t->SetPixel(x, y, Color(static_cast<float>(x) / 2.0f, static_cast<float>(y), 0.2f, static_cast<float>(1 + x + 3 * y) / 6.0f));
  }
  return t;
}

TEST(Texture2DTest, PngRoundTripKeepsEveryPixelAndTheBottomRowFirst) {
  const auto original = Pattern();
  test_support::TempFolder dir;
  const std::string file = dir.Path() + "/pattern.png";
  original->SavePNG(file);

  const auto loaded = Texture2D::LoadFile(file);
  // The name comes from the file name without folder or extension.
  EXPECT_EQ(loaded->name(), "pattern");
  ASSERT_EQ(loaded->width(), 3);
  ASSERT_EQ(loaded->height(), 2);
  EXPECT_EQ(loaded->pixels(), original->pixels());
  EXPECT_EQ(loaded->GetPixel(2, 1), original->GetPixel(2, 1));

  // The file itself is top row first: its first decoded pixel is our (0, height-1).
  Texture2D raw(0, 0);
  // The texture starts at 0x0 and takes its size from the image.
  ASSERT_TRUE(raw.LoadImage(original->EncodeToPNG()));
  EXPECT_EQ(raw.GetPixel(0, 1), original->GetPixel(0, 1));
}

TEST(Texture2DTest, BadInputIsReportedNotHidden) {
  Texture2D t(2, 2);
  const std::vector<std::uint8_t> junk = {1, 2, 3, 4, 5};
  // Undecodable data is reported by a false return and leaves the texture as it was, whereas bad
  // coordinates and file errors throw.
  EXPECT_FALSE(t.LoadImage(junk));
  EXPECT_EQ(t.width(), 2);  // unchanged
  // Valid x runs from 0 to 1 here, so 2 is the first value out of range.
  EXPECT_THROW(t.GetPixel(2, 0), ArgumentOutOfRangeError);
  EXPECT_THROW(t.SetPixel(0, -1, Color::White()), ArgumentOutOfRangeError);
  EXPECT_THROW(Texture2D::LoadFile("/nonexistent/none.png"), IOError);
  EXPECT_THROW(Texture2D(0, 0).SavePNG("/tmp/never.png"), IOError);
}

TEST(Texture2DTest, SetPixelClampsAndRounds) {
  Texture2D t(1, 1);
  t.SetPixel(0, 0, Color(1.5f, -0.2f, 0.5f, 1.0f));
  EXPECT_EQ(t.pixels()[0], 255);
  EXPECT_EQ(t.pixels()[1], 0);
  // 0.5 * 255 = 127.5 rounds up to 128; cutting off the fraction would give 127.
  EXPECT_EQ(t.pixels()[2], 128);
  EXPECT_EQ(t.pixels()[3], 255);
}

TEST(SpriteTest, CreateKeepsRectPivotAndOwnership) {
  // Watches the texture without keeping it alive, so it shows whether the sprite does.
  std::weak_ptr<Texture2D> weak;
  std::shared_ptr<Sprite> sprite;
  {
    auto texture = Pattern();
    weak = texture;
    sprite = Sprite::Create(texture, Rect(1, 0, 2, 2), Vector2(0.5f, 0.0f));
  }
  ASSERT_FALSE(weak.expired());  // the sprite shares the texture it was made from
  ASSERT_TRUE(sprite->texture());
  EXPECT_EQ(sprite->rect(), Rect(1, 0, 2, 2));
  // The pivot is a fraction of the rect: 0.5 * 2 = 1 and 0 * 2 = 0. It is measured from the rect's
  // corner, so the rect's own x of 1 is not added.
  EXPECT_EQ(sprite->pivotPixels(), Vector2(1.0f, 0.0f));
  EXPECT_EQ(sprite->pixelsPerUnit(), 100.0f);

  // Made from a Ref, the sprite does not keep the texture alive.
  auto texture = Pattern();
  auto borrowed = Sprite::Create(Ref<Texture2D>(texture.get()), Rect(0, 0, 3, 2), Vector2(0, 0));
  texture.reset();
  EXPECT_FALSE(borrowed->texture());
}

TEST(RenderContentTest, PngFilesLoadAsTextureAndWholeSprite) {
  test_support::TempFolder dir;
  std::filesystem::create_directories(dir.Path() + "/UriImage");
  Pattern()->SavePNG(dir.Path() + "/UriImage/no_image.png");
  // Resources and the content path are static, so anything cached earlier is dropped here and both
  // are reset at the end.
  Resources::Clear();
  Application::SetContentPath(dir.Path());
  RenderContent::RegisterLoaders();

  // The path has no extension, and the requested type decides whether the same file comes back as
  // a texture or as a sprite.
  const Ref<Texture2D> texture = Resources::Load<Texture2D>("UriImage/no_image");
  const Ref<Sprite> sprite = Resources::Load<Sprite>("UriImage/no_image");
  ASSERT_TRUE(texture);
  ASSERT_TRUE(sprite);
  EXPECT_EQ(texture->width(), 3);
  EXPECT_EQ(sprite->rect(), Rect(0, 0, 3, 2));
  EXPECT_EQ(sprite->pivot(), Vector2(0.5f, 0.5f));
  ASSERT_TRUE(sprite->texture());
  EXPECT_EQ(sprite->texture()->pixels(), Pattern()->pixels());
  // A missing resource gives an empty Ref, not an exception.
  EXPECT_FALSE(Resources::Load<Sprite>("UriImage/missing"));

  Resources::Clear();
  Application::SetContentPath("");
}

}  // namespace
}  // namespace engine
