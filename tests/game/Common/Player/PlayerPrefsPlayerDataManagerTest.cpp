// Preference store: one preference per public int, float or text field, named after the field.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Common/Player/PlayerPrefsPlayerDataManager.h"
#include "engine/storage/Application.h"
#include "engine/storage/File.h"
#include "engine/storage/PlayerPrefs.h"
#include "support/TempFolder.h"
#include "game/Common/Player/TestRecords.h"

namespace {

using Common::Player::PlayerPrefsPlayerDataManager;
using engine::PlayerPrefs;
using record_store_test::MixedData;
using record_store_test::Nested;
using test_support::TempFolder;

// VersionA and VersionB both declare an int called "version". Because a preference is keyed by the
// bare field name, the two types read and write the same entry, while "a" and "b" stay separate.
struct VersionA : Common::Player::PlayerData {
  template <class V>
  void Fields(V& v) {
    v.Public("version", version);
    v.Public("a", a);
  }
  int version = 0;
  int a = 0;
};
// Lists "version" last where VersionA lists it first, so the sharing must rest on the name and not
// on the position.
struct VersionB : Common::Player::PlayerData {
  template <class V>
  void Fields(V& v) {
    v.Public("b", b);
    v.Public("version", version);
  }
  std::string b;
  int version = 0;
};

// Off is the zero value, which is what an unstored enum field comes back as; the record's default
// is On, so the reset shows.
enum class Mode { Off, On };

// Fields of types the store does not keep, a private serialised one, a static one, and an
// inherited one.
struct OtherTypes : MixedData {
  using Base = MixedData;
  // Names only what this struct adds. The four fields of MixedData are not repeated here, yet the
  // test expects them after these.
  template <class V>
  void Fields(V& v) {
    v.Public("flag", flag);
    v.Public("nested", nested);
    v.Public("shared", shared);
    v.Public("missingText", missingText);
    v.Public("presentText", presentText);
    v.Public("mode", mode);
    v.Public("big", big);
    // Registered as Serialized, not Public, so it adds no preference and no flush.
    v.Serialized("_secret", _secret);
    v.Static("sharedCounter", sharedCounter);
  }
  bool flag = true;
  Nested nested;
  std::shared_ptr<Nested> shared = std::make_shared<Nested>();
  // One empty and one filled optional text. The empty one writes no preference and comes back as
  // an empty text, not as an empty optional.
  std::optional<std::string> missingText;
  std::optional<std::string> presentText = "有";
  Mode mode = Mode::On;
  long long big = 7;
  int _secret = 3;
  static inline int sharedCounter = 0;
};

// Declaring a constructor with an argument removes the implicit default one. Saving only reads an
// existing object and still works; loading has to create one.
struct NoDefaultConstruction : Common::Player::PlayerData {
  explicit NoDefaultConstruction(int v) : value(v) {}
  template <class V>
  void Fields(V& v) {
    v.Public("value", value);
  }
  int value;
};

// Gives a test its own folder for prefs.json. The folder member is built before SetUp and
// destroyed after TearDown, so it exists for as long as the data path points at it.
class PrefsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Application::SetPersistentDataPath(folder.Path());
    PlayerPrefs::ResetForTests();
  }
  void TearDown() override {
    engine::Application::SetPersistentDataPath("");
    PlayerPrefs::ResetForTests();
  }
  std::string PrefsFile() const { return engine::File::ReadAllText(folder / "prefs.json"); }

  TempFolder folder;
};

// Four flushes for three preferences: the list field "words" is not stored but still costs its
// flush.
TEST_F(PrefsStoreTest, IntFloatAndTextFieldsBecomeThreePrefsWithFourFlushes) {
  PlayerPrefsPlayerDataManager<MixedData> store;
  MixedData d;
  d.coins = 42;
  // 0.75 has an exact binary form, so both the text in the file and the float comparison can be
  // exact.
  d.speed = 0.75f;
  d.name = "叩首者";
  d.words = {"甲", "乙"};
  store.SaveData(d, "ignored.json");
  EXPECT_EQ(PlayerPrefs::FlushCount(), 4);
  // Exactly three preferences, keyed by the bare field names.
  EXPECT_EQ(PrefsFile(), R"({"ints":{"coins":42},"floats":{"speed":0.75},"strings":{"name":"叩首者"}})");

  // Loads under a different file name than it saved with; the result is the same because the name
  // plays no part in the keys.
  std::shared_ptr<MixedData> loaded = store.LoadData("another name.json");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->coins, 42);
  EXPECT_EQ(loaded->speed, 0.75f);
  EXPECT_EQ(loaded->name, "叩首者");
  EXPECT_TRUE(loaded->words.empty());  // not stored, and the load leaves it empty
}

TEST_F(PrefsStoreTest, TwoRecordTypesWithAVersionFieldShareOnePreference) {
  VersionA a;
  a.version = 3;
  a.a = 1;
  VersionB b;
  b.version = 8;
  b.b = "b";
  PlayerPrefsPlayerDataManager<VersionA>().SaveData(a, "a.json");
  PlayerPrefsPlayerDataManager<VersionB>().SaveData(b, "b.json");
  // VersionA saved 3, then VersionB overwrote the entry with 8, so VersionA reads 8.
  EXPECT_EQ(PlayerPrefsPlayerDataManager<VersionA>().LoadData("a.json")->version, 8);
  EXPECT_EQ(PlayerPrefs::GetInt("version"), 8);
}

// MixedData starts with 9, 2.5, "default" and one word, so these results show that a load
// overwrites the defaults even when nothing was stored.
TEST_F(PrefsStoreTest, ANeverSavedRecordLoadsAsZeroAndEmptyText) {
  auto loaded = PlayerPrefsPlayerDataManager<MixedData>().LoadData("playerData.json");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->coins, 0);
  EXPECT_EQ(loaded->speed, 0.0f);
  EXPECT_EQ(loaded->name, "");
  EXPECT_TRUE(loaded->words.empty());
}

TEST_F(PrefsStoreTest, OtherFieldTypesAreNotStoredAndLoadEmpty) {
  PlayerPrefsPlayerDataManager<OtherTypes> store;
  OtherTypes d;
  d.coins = 5;
  OtherTypes::sharedCounter = 11;
  // Eight own fields flush (seven public and the static), then four inherited ones, which makes
  // twelve; _secret is not among them.
  store.SaveData(d, "");
  // Own fields first (the static too), then the inherited ones; one flush per public field.
  EXPECT_EQ(PlayerPrefs::FlushCount(), 8 + 4);
  // "coins" stands before "sharedCounter" although it is saved later, so the order within a
  // section is not the order of saving.
  EXPECT_EQ(PrefsFile(), R"({"ints":{"coins":5,"sharedCounter":11},"floats":{"speed":2.5},)"
                         R"("strings":{"name":"default","presentText":"有"}})");

  // Set to 0 so that the 11 below can only come from the load, which writes the static itself and
  // not a member of the returned object.
  OtherTypes::sharedCounter = 0;
  auto loaded = store.LoadData("");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(OtherTypes::sharedCounter, 11);
  EXPECT_FALSE(loaded->flag);
  EXPECT_EQ(loaded->nested.level, 4);  // a by-value record is reset to its defaults
  EXPECT_EQ(loaded->shared, nullptr);
  EXPECT_EQ(loaded->missingText, std::optional<std::string>(""));
  EXPECT_EQ(loaded->presentText, std::optional<std::string>("有"));
  EXPECT_EQ(loaded->mode, Mode::Off);
  EXPECT_EQ(loaded->big, 0);
  EXPECT_EQ(loaded->_secret, 3);  // not public: neither stored nor loaded
  EXPECT_EQ(loaded->coins, 5);
}

TEST_F(PrefsStoreTest, KeysAreTheBareFieldNames) {
  PlayerPrefsPlayerDataManager<MixedData> store;
  EXPECT_EQ(store.GetKey("coins"), "coins");
  EXPECT_EQ(store.GetKey("_Count"), "_Count");
  store.SaveValue("k", 1.5f);
  store.SaveValue("k2", true);  // not stored, still flushed
  EXPECT_EQ(store.LoadValue<float>("k"), 1.5f);
  EXPECT_FALSE(PlayerPrefs::HasKey("k2"));
  EXPECT_EQ(PlayerPrefs::FlushCount(), 2);
}

// The value is stored, so the load fails for want of a constructor, and it reports that by
// throwing instead of returning null.
TEST_F(PrefsStoreTest, ARecordWithoutDefaultConstructionCannotBeLoaded) {
  PlayerPrefsPlayerDataManager<NoDefaultConstruction> store;
  store.SaveData(NoDefaultConstruction(4), "");
  EXPECT_EQ(PlayerPrefs::GetInt("value"), 4);
  EXPECT_THROW(store.LoadData(""), std::logic_error);
}

}  // namespace
