// JSON file store: path, bytes, missing files, unreadable files kept aside, atomic saves.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "Common/Player/FilePlayerDataManager.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/storage/Application.h"
#include "engine/storage/File.h"
#include "support/TempFolder.h"
#include "game/Common/Player/TestRecords.h"

namespace {

using Common::Player::FilePlayerDataManager;
using record_store_test::MixedData;
using test_support::TempFolder;

// Made by the game from its values only; the readers use its RecordInit constructor.
struct NoDefaultConstruction : Common::Player::PlayerData {
  explicit NoDefaultConstruction(int v) : value(v) {}
  explicit NoDefaultConstruction(engine::RecordInit) {}
  template <class V>
  void Fields(V& v) {
    v.Public("value", value);
    v.Public("label", label);
  }
  int value = -1;
  std::string label = "unnamed";
};

class FileStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Application::SetPersistentDataPath(folder.Path()); }
  void TearDown() override { engine::Application::SetPersistentDataPath(""); }

  static MixedData Sample() {
    MixedData d;
    d.coins = 120;
    d.speed = 0.1f;
    d.name = "小明";
    d.words = {"您好", "叩首"};
    return d;
  }

  TempFolder folder;
  FilePlayerDataManager<MixedData> store;
};

TEST_F(FileStoreTest, FreshInstallationLoadsNoneWithoutError) {
  engine::LogCapture log;
  EXPECT_EQ(store.LoadData("playerData.json"), nullptr);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_TRUE(folder.List().empty());
}

TEST_F(FileStoreTest, SaveWritesCompactUtf8JsonAtTheDataPathAndLoadsItBack) {
  store.SaveData(Sample(), "playerData.json");
  EXPECT_EQ(folder.List(), (std::vector<std::string>{"playerData.json"}));  // no temporary left
  EXPECT_EQ(engine::File::ReadAllText(folder / "playerData.json"),
            R"({"coins":120,"speed":0.1,"name":"小明","words":["您好","叩首"]})");

  std::shared_ptr<MixedData> loaded = store.LoadData("playerData.json");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->coins, 120);
  EXPECT_EQ(loaded->speed, 0.1f);
  EXPECT_EQ(loaded->name, "小明");
  EXPECT_EQ(loaded->words, (std::vector<std::string>{"您好", "叩首"}));
}

TEST_F(FileStoreTest, SaveReplacesTheWholeFile) {
  folder.Put("playerData.json", std::string(500, ' ') + R"({"coins":1,"extra":"a much longer old content"})");
  MixedData small;
  small.words.clear();
  store.SaveData(small, "playerData.json");
  EXPECT_EQ(engine::File::ReadAllText(folder / "playerData.json"), R"({"coins":9,"speed":2.5,"name":"default","words":[]})");
  EXPECT_EQ(folder.List(), (std::vector<std::string>{"playerData.json"}));
}

TEST_F(FileStoreTest, SaveIntoAMissingFolderThrowsAndCreatesNothing) {
  EXPECT_THROW(store.SaveData(Sample(), "no-such-folder/playerData.json"), engine::IOError);
  EXPECT_TRUE(folder.List().empty());
}

TEST_F(FileStoreTest, MissingKeysKeepDefaultsAndUnknownKeysAreIgnored) {
  folder.Put("playerData.json", R"({"name":"阿明","unknown":[1,2]})");
  auto loaded = store.LoadData("playerData.json");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->name, "阿明");
  EXPECT_EQ(loaded->coins, 9);
  EXPECT_EQ(loaded->words, (std::vector<std::string>{"默认"}));
}

TEST_F(FileStoreTest, AFileThatCannotBeParsedIsKeptAsBadAndTheErrorReachesTheCaller) {
  // Not JSON, or JSON whose values do not fit their fields: read as defaults, the next save
  // would write over the player's data.
  const std::vector<std::string> broken = {"",
                                           "{\"coins\":12,",
                                           "[1,2,3]",
                                           "not json at all",
                                           "\xff\xfe{}",
                                           R"({"coins":"12"})",
                                           R"({"coins":3000000000})",
                                           R"({"coins":12.5})",
                                           R"({"speed":"fast"})",
                                           R"({"speed":1e39})",
                                           R"({"name":null})",
                                           R"({"words":["a",2]})",
                                           R"({"words":{}})"};
  for (const std::string& text : broken) {
    SCOPED_TRACE(text);
    folder.Put("playerData.json", text);
    folder.Put("playerData.json.bad", "an older bad copy");
    EXPECT_THROW(store.LoadData("playerData.json"), engine::JsonError);
    EXPECT_EQ(engine::File::ReadAllText(folder / "playerData.json.bad"), text);
    EXPECT_EQ(engine::File::ReadAllText(folder / "playerData.json"), text);  // left in place
    EXPECT_EQ(folder.List(), (std::vector<std::string>{"playerData.json", "playerData.json.bad"}));
  }
}

TEST_F(FileStoreTest, AFileThatCannotBeReadReportsTheReadError) {
  // A regular file whose reading fails: without permission for ordinary users; for root (who
  // may read anything) a link to a process memory file, which fails with EIO at offset 0.
  const std::string path = folder / "playerData.json";
  if (::geteuid() != 0) {
    folder.Put("playerData.json", "{}");
    std::filesystem::permissions(path, std::filesystem::perms::none);
  } else {
    std::filesystem::create_symlink("/proc/self/mem", path);
  }
  bool readFails = false;
  try {
    engine::File::ReadAllText(path);
  } catch (const engine::IOError&) {
    readFails = true;
  }
  if (!readFails) GTEST_SKIP() << "no unreadable file can be made here";
  engine::LogCapture log;
  EXPECT_THROW(store.LoadData("playerData.json"), engine::IOError);
  // The copy needs the content too, so none is kept; that is said in the log.
  EXPECT_FALSE(engine::File::Exists(folder / "playerData.json.bad"));
  EXPECT_TRUE(log.ContainsFragment("Could not keep a copy of the unreadable save"));
}

TEST_F(FileStoreTest, AFolderAtThePathIsNoRecord) {
  folder.Put("playerData.json/inside", "x");
  EXPECT_EQ(store.LoadData("playerData.json"), nullptr);
}

// A name typed on a Latin-1 keyboard is saved with U+FFFD for the byte that is not UTF-8, so the
// next start reads the save instead of rejecting it whole.
TEST_F(FileStoreTest, ALatin1NameIsSavedAsValidUtf8AndReadsBack) {
  MixedData data;
  data.name = "Jos\xE9 \xC3\xA9";
  store.SaveData(data, "playerData.json");
  const auto loaded = store.LoadData("playerData.json");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->name, "Jos\xEF\xBF\xBD \xC3\xA9");
}

TEST_F(FileStoreTest, ARecordWithoutDefaultConstructionLoadsWithItsMissingKeysAtTheirDefaults) {
  FilePlayerDataManager<NoDefaultConstruction> odd;
  odd.SaveData(NoDefaultConstruction(5), "odd.json");
  const auto saved = odd.LoadData("odd.json");
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->value, 5);
  folder.Put("odd.json", R"({"value":3})");
  const auto partial = odd.LoadData("odd.json");
  ASSERT_NE(partial, nullptr);
  EXPECT_EQ(partial->value, 3);
  EXPECT_EQ(partial->label, "unnamed");
}

}  // namespace
