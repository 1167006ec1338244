/*
 * Checks how Resources finds assets by path and type, both those registered from code and those
 * read from files under the content folder. A file is loaded through the loader registered for the
 * asset type, and its result is kept so that later calls return the same object. The fixture
 * supplies a temporary content folder and a text loader that counts its runs, which lets tests
 * tell a cached result from a fresh load. Resources is static state, so it is cleared before and
 * after each test.
 */
#include "engine/storage/Resources.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/TempFolder.h"
#include "engine/core/Log.h"
#include "engine/storage/Application.h"
#include "engine/storage/File.h"

namespace engine {
namespace {

using test_support::TempFolder;

// Two unrelated asset types, so that tests can place different types under one path and ask for
// each.
struct TextAsset : Asset {
  using Asset::Asset;
  std::string text;
};
struct OtherAsset : Asset {
  using Asset::Asset;
};

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Resources::Clear();
    Application::SetContentPath(_content.Path());
  }
  void TearDown() override {
    Resources::Clear();
    Application::SetContentPath("");
  }

  // Reads "*.txt" (and "*.text") files into TextAssets, counting the loads.
  void AddTextLoader() {
    // The extensions are given once with and once without the leading dot, and both forms work.
    // The lambda captures the fixture, so it must not run after the test has ended. The count goes
    // up before the file is read, so a failed load is counted too.
    Resources::RegisterLoader<TextAsset>({".txt", "text"}, [this](const std::string& file, const std::string& path) {
      ++_loads;
      auto asset = std::make_shared<TextAsset>(path);
      asset->text = File::ReadAllText(file);
      if (asset->text == "broken") throw std::runtime_error("bad text");
      return asset;
    });
  }

  TempFolder _content;
  int _loads = 0;
};

TEST_F(ResourcesTest, LoadsARegisteredAssetByPathAndType) {
  auto coin = std::make_shared<TextAsset>("coin");
  Resources::Register("Items/coin", coin);
  Resources::Register("Items/coin", std::make_shared<OtherAsset>("coin sound"));
  // Kept for comparing identity after the owning pointer is released below.
  const Object* raw = coin.get();
  coin.reset();  // the registry keeps it alive

  const Ref<TextAsset> text = Resources::Load<TextAsset>("Items/coin");
  ASSERT_TRUE(text);
  EXPECT_EQ(text.Get(), raw);
  // Both entries under this path derive from Asset; the one registered first is returned.
  EXPECT_EQ(Resources::Load<Asset>("Items/coin").Get(), raw);  // a derived type matches
  EXPECT_EQ(Resources::Load<OtherAsset>("Items/coin")->name(), "coin sound");
  EXPECT_FALSE(Resources::Load<TextAsset>("Items/coin2"));
  EXPECT_FALSE(Resources::Load<TextAsset>("Items"));

  Resources::Clear();
  // The registry held the last owning pointer, so clearing it destroys the asset. A Ref does not
  // keep its asset alive and tests false from then on.
  EXPECT_FALSE(text);
  EXPECT_FALSE(Resources::Load<TextAsset>("Items/coin"));
}

TEST_F(ResourcesTest, LoadsContentFilesOnceThroughTheLoaderOfTheirType) {
  _content.Put("UriImage/no_image.text", "default picture");
  _content.Put("UriImage/broken.txt", "broken");
  AddTextLoader();

  const Ref<TextAsset> image = Resources::Load<TextAsset>("UriImage/no_image");
  ASSERT_TRUE(image);
  EXPECT_EQ(image->text, "default picture");
  EXPECT_EQ(image->name(), "UriImage/no_image");  // the loader got the resource path
  EXPECT_EQ(Resources::Load<TextAsset>("UriImage/no_image"), image);
  EXPECT_EQ(_loads, 1);
  EXPECT_FALSE(Resources::Load<OtherAsset>("UriImage/no_image"));  // no loader for that type

  LogCapture log;
  EXPECT_FALSE(Resources::Load<TextAsset>("UriImage/broken"));
  // The loader's exception does not reach the caller: it becomes a log message with the file and
  // the reason, and the result is empty.
  EXPECT_TRUE(log.ContainsFragment("Resources: cannot load '" + (_content / "UriImage/broken.txt") + "': bad text"));
}

TEST_F(ResourcesTest, LoadAllGivesEveryAssetUnderAFolderInPathOrder) {
  // Files are created out of order, with a subfolder, an unknown extension, no extension, and a
  // sibling folder whose name merely starts with "Sounds". A plain prefix comparison would wrongly
  // take in "Soundsx".
  _content.Put("Sounds/b.txt", "b");
  _content.Put("Sounds/a.txt", "a");
  _content.Put("Sounds/deep/c.txt", "c");
  _content.Put("Sounds/readme.md", "no loader for this");
  _content.Put("Sounds/noext", "no extension");
  _content.Put("Soundsx/e.txt", "beside the folder");
  _content.Put("Other/d.txt", "outside");
  AddTextLoader();
  auto registered = std::make_shared<TextAsset>("Sounds/aa");
  Resources::Register("Sounds/aa", registered);
  Resources::Register("Sounds/ab", std::make_shared<OtherAsset>("Sounds/ab"));
  Resources::Register("Soundsx/f", std::make_shared<TextAsset>("Soundsx/f"));
  const Ref<TextAsset> early = Resources::Load<TextAsset>("Sounds/b");

  const auto names = [](const std::vector<Ref<TextAsset>>& assets) {
    std::vector<std::string> out;
    for (const auto& asset : assets) out.push_back(asset->name());
    return out;
  };
  // Registered assets and files are merged into one sorted list: "Sounds/aa" comes from code and
  // sits between two files. "Sounds/ab" is missing because it has another type.
  const std::vector<std::string> expected = {"Sounds/a", "Sounds/aa", "Sounds/b", "Sounds/deep/c"};
  const auto all = Resources::LoadAll<TextAsset>("Sounds");
  EXPECT_EQ(names(all), expected);
  EXPECT_EQ(all[2], early);
  EXPECT_EQ(all[1].Get(), registered.get());
  EXPECT_EQ(_loads, 3);  // a, b (earlier), deep/c

  // A trailing slash names the same folder, and the second pass takes every asset from the cache.
  const auto again = Resources::LoadAll<TextAsset>("Sounds/");
  EXPECT_EQ(names(again), expected);
  EXPECT_EQ(again[0], all[0]);
  EXPECT_EQ(_loads, 3);

  EXPECT_EQ(names(Resources::LoadAll<TextAsset>("Sounds/deep")), std::vector<std::string>{"Sounds/deep/c"});
  EXPECT_TRUE(Resources::LoadAll<TextAsset>("Missing").empty());
}

TEST_F(ResourcesTest, PathsThatClimbOutOfTheContentFolderAreRefused) {
  // The content folder is a subfolder here, so that ".." would reach a real file beside it.
  _content.Put("content/Sounds/a.txt", "inside");
  _content.Put("secret.txt", "outside");
  Application::SetContentPath(_content / "content");
  AddTextLoader();

  // Any ".." segment is refused, even in the last path, which would end up inside the folder
  // again. The backslash form shows that both separators split segments.
  for (const std::string path : {"../secret", "Sounds/../../secret", "..\\secret", "Sounds/../Sounds/a"}) {
    LogCapture log;
    EXPECT_FALSE(Resources::Load<TextAsset>(path)) << path;
    EXPECT_TRUE(log.ContainsFragment("Resources: a resource path may not contain \"..\"")) << path;
  }
  EXPECT_TRUE(Resources::LoadAll<TextAsset>("..").empty());
  EXPECT_TRUE(Resources::LoadAll<TextAsset>("Sounds/..").empty());
  // Refusal comes before any loader runs, so no file outside was read.
  EXPECT_EQ(_loads, 0);
  // Names that only contain dots are ordinary.
  _content.Put("content/Sounds/a..b.txt", "dots");
  EXPECT_TRUE(Resources::Load<TextAsset>("Sounds/a..b"));
  EXPECT_EQ(Resources::LoadAll<TextAsset>("Sounds").size(), 2u);
}

}  // namespace
}  // namespace engine
