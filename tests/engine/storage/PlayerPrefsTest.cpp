/*
 * Checks that PlayerPrefs keeps typed values in memory, writes them to prefs.json in the
 * persistent data folder on Save, and survives missing, damaged or partly unusable content. The
 * fixture points Application at a temporary folder and then resets PlayerPrefs, which stands in
 * for a restart: the next access has to load from disk again. Tests therefore alternate between
 * setting values, saving, resetting and reading back. PlayerPrefs and the data path are reached
 * through static calls, so state would leak from one test to the next without the reset and the
 * cleared path in TearDown.
 */
#include "engine/storage/PlayerPrefs.h"

#include <gtest/gtest.h>

#include "support/TempFolder.h"
#include "engine/core/Log.h"
#include "engine/storage/Application.h"
#include "engine/storage/File.h"

namespace engine {
namespace {

using test_support::TempFolder;

class PlayerPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override { UseFolder(_folder); }
  void TearDown() override {
    Application::SetPersistentDataPath("");
    PlayerPrefs::ResetForTests();
  }
  // Acts as a program start with the given folder as its data folder. Both calls are needed: the
  // path alone would leave values already loaded from the previous folder in memory.
  static void UseFolder(const TempFolder& folder) {
    Application::SetPersistentDataPath(folder.Path());
    PlayerPrefs::ResetForTests();
  }

  TempFolder _folder;
};

TEST_F(PlayerPrefsTest, KeysAreTypedAndAGetOfAnotherTypeGivesTheDefault) {
  PlayerPrefs::SetInt("count", 5);
  PlayerPrefs::SetFloat("speed", 0.25f);
  PlayerPrefs::SetString("name", "叩首");

  EXPECT_EQ(PlayerPrefs::GetInt("count"), 5);
  EXPECT_EQ(PlayerPrefs::GetFloat("speed"), 0.25f);
  EXPECT_EQ(PlayerPrefs::GetString("name"), "叩首");
  // The key exists, but as an int, so the float getter returns the caller's default and does not
  // convert 5 to 5.0.
  EXPECT_EQ(PlayerPrefs::GetFloat("count", 7.5f), 7.5f);
  EXPECT_EQ(PlayerPrefs::GetString("count", "none"), "none");
  EXPECT_EQ(PlayerPrefs::GetInt("speed", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
  EXPECT_EQ(PlayerPrefs::GetFloat("missing"), 0.0f);
  EXPECT_EQ(PlayerPrefs::GetString("missing"), "");
  EXPECT_EQ(PlayerPrefs::GetInt("missing", 3), 3);

  // Setting a key with another type replaces the value and its type.
  PlayerPrefs::SetString("count", "five");
  EXPECT_EQ(PlayerPrefs::GetInt("count", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("count"), "five");

  EXPECT_TRUE(PlayerPrefs::HasKey("speed"));
  EXPECT_FALSE(PlayerPrefs::HasKey("missing"));
  PlayerPrefs::DeleteKey("speed");
  EXPECT_FALSE(PlayerPrefs::HasKey("speed"));
  EXPECT_TRUE(PlayerPrefs::HasKey("name"));
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("name"));
  EXPECT_FALSE(PlayerPrefs::HasKey("count"));
}

TEST_F(PlayerPrefsTest, SaveWritesOneFileThatAFreshStartReadsBack) {
  PlayerPrefs::SetInt("lastGetRankDataTopN", -20);
  PlayerPrefs::SetFloat("volume", 0.1f);
  PlayerPrefs::SetFloat("tiny", 7.038531e-26f);
  PlayerPrefs::SetString("lastGetRankDataTime", "2024-05-01 \"一\"");
  // Setters change memory and do not write. Each Save counts as one flush, even the second one
  // here, which has nothing new to write.
  EXPECT_EQ(PlayerPrefs::FlushCount(), 0);
  PlayerPrefs::Save();
  PlayerPrefs::Save();
  EXPECT_EQ(PlayerPrefs::FlushCount(), 2);
  // The exact text is compared, so the layout is fixed: one object per type, with keys in sorted
  // order ("tiny" before "volume", although it was set later) and floats in a short form that
  // reads back to the same value.
  EXPECT_EQ(File::ReadAllText(_folder / "prefs.json"),
            R"({"ints":{"lastGetRankDataTopN":-20},"floats":{"tiny":7.038531e-26,"volume":0.1},)"
            R"("strings":{"lastGetRankDataTime":"2024-05-01 \"一\""}})");

  // Unsaved changes are lost by a restart; saved ones come back with their types.
  PlayerPrefs::SetInt("unsaved", 1);
  PlayerPrefs::ResetForTests();
  EXPECT_EQ(PlayerPrefs::FlushCount(), 0);
  EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
  EXPECT_EQ(PlayerPrefs::GetInt("lastGetRankDataTopN"), -20);
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f);
  EXPECT_EQ(PlayerPrefs::GetFloat("tiny"), 7.038531e-26f);
  EXPECT_EQ(PlayerPrefs::GetString("lastGetRankDataTime"), "2024-05-01 \"一\"");
  EXPECT_EQ(PlayerPrefs::GetInt("volume", 9), 9);

  // The next start reads the data folder current at that time.
  TempFolder other;
  UseFolder(other);
  EXPECT_FALSE(PlayerPrefs::HasKey("volume"));
  UseFolder(_folder);
  EXPECT_TRUE(PlayerPrefs::HasKey("volume"));
}

TEST_F(PlayerPrefsTest, AnUnreadableFileIsAWarningAndCountsAsEmpty) {
  // The JSON stops after its first group, so "a" is readable text in a file that does not parse.
  // Nothing is salvaged from it.
  const std::string damaged = R"({"ints":{"a":1},)";
  _folder.Put("prefs.json", damaged);
  // Capturing has to begin before the first PlayerPrefs call, because that call is what loads the
  // file and logs the warning.
  LogCapture log;
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  ASSERT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
  EXPECT_TRUE(log.ContainsFragment("PlayerPrefs: cannot read '" + (_folder / "prefs.json") + "'"));
  // Kept aside before the next save replaces it.
  EXPECT_EQ(File::ReadAllText(_folder / "prefs.json.bad"), damaged);

  PlayerPrefs::SetInt("b", 2);
  PlayerPrefs::Save();
  PlayerPrefs::ResetForTests();
  EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);
  // Still one warning after the second load, so the save replaced the damaged file with a readable
  // one.
  EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
}

TEST_F(PlayerPrefsTest, EntriesThatDoNotFitTheirGroupAreLeftOutAndTheOthersLoad) {
  // Each bad entry fails for its own reason: 2.5 is not whole, 3000000000 is above the int maximum
  // of 2147483647, 1e39 is above the float maximum of about 3.4e38, and the rest have the wrong
  // JSON type. "min" is the lowest int and must still load.
  _folder.Put("prefs.json", R"({"ints":{"ok":3,"fraction":2.5,"big":3000000000,"text":"1","min":-2147483648},)"
                            R"("floats":{"huge":1e39,"f":0.5,"n":"x"},"strings":{"s":"v","i":1}})");
  LogCapture log;
  EXPECT_EQ(PlayerPrefs::GetInt("ok"), 3);
  // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
  // would not give an int expression.
  EXPECT_EQ(PlayerPrefs::GetInt("min"), -2147483647 - 1);
  EXPECT_EQ(PlayerPrefs::GetFloat("f"), 0.5f);
  EXPECT_EQ(PlayerPrefs::GetString("s"), "v");
  for (const char* key : {"fraction", "big", "text", "huge", "n", "i"}) {
    EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    EXPECT_TRUE(log.ContainsFragment(std::string("the entry \"") + key + "\"")) << key;
  }
}

}  // namespace
}  // namespace engine
