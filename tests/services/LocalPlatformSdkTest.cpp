// The embedded platform service: one local account and a ranked local leaderboard in SQLite.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "services/LocalPlatformSdk.h"
#include "services/Sqlite.h"
#include "support/TempFolder.h"

namespace {

using services::LeaderboardRow;
using services::LocalPlatformSdk;
using services::PlatformError;

// Joins rank and id into one string per row, so a single vector comparison checks ranks, order and
// row count together.
std::vector<std::string> Ids(const std::vector<LeaderboardRow>& rows) {
  std::vector<std::string> out;
  for (const auto& r : rows) out.push_back(std::to_string(r.rank) + ":" + r.user.objectId);
  return out;
}

TEST(LocalPlatformSdk, TheLocalAccountIsMadeOnceAndKeptInTheFile) {
  test_support::TempFolder dir;
  std::string first;
  {
    // The inner scope destroys this sdk before the second one opens the same path, so the id
    // compared at the end can only have come from the file.
    LocalPlatformSdk sdk(dir / "platform.db");
    EXPECT_THROW(sdk.UpdateStatistics({{"Coin", 1}}, false), PlatformError);  // not logged in
    const auto user = sdk.Login();
    first = user.objectId;
    EXPECT_EQ(first.size(), 24u);
    EXPECT_EQ(user.fields.value("nickname", ""), LocalPlatformSdk::kLocalNickname);
    // The key has to be missing altogether: contains would also be true for a null or empty
    // avatar.
    EXPECT_FALSE(user.fields.contains("avatar"));
  }
  LocalPlatformSdk again(dir / "platform.db");
  EXPECT_EQ(again.Login().objectId, first);
}

TEST(LocalPlatformSdk, RanksComeFromTheDatabaseFromZeroAndAroundCentresOnTheUser) {
  test_support::TempFolder dir;
  LocalPlatformSdk sdk(dir / "platform.db");
  const std::string me = sdk.Login().objectId;
  // Other players on the same board.
  for (int i = 0; i < 9; ++i) {
    const std::string id = "u" + std::to_string(i);
    sdk.Store().PutUser({id, {{"nickname", "n" + std::to_string(i)}, {"avatar", "https://a/" + id}}});
    // Gives u0 100, u1 200 and so on up to 900 for u8. It goes through the store because the sdk's
    // own UpdateStatistics takes no user id.
    sdk.Store().Update(id, {{"Coin", 100.0 * (i + 1)}}, true);
  }
  // 450 lands between u4 with 500 and u3 with 400. Five players are above it, so counting from
  // zero the rank is 5. Had the 10 sent next replaced it, the rank would be 9.
  sdk.UpdateStatistics({{"Coin", 450}}, false);
  sdk.UpdateStatistics({{"Coin", 10}}, false);  // overwrite off keeps the larger value
  const auto top = sdk.GetResults("Coin", 3, false, {"nickname"});
  EXPECT_EQ(Ids(top), (std::vector<std::string>{"0:u8", "1:u7", "2:u6"}));
  EXPECT_EQ(top[0].value, 900);
  // PutUser stored an avatar for u8 as well, so exact equality shows that fields not asked for are
  // left out.
  EXPECT_EQ(top[0].user.fields, (nlohmann::json{{"nickname", "n8"}}));  // only the keys asked for
  // With the third argument true the window of three is laid around the logged-in user, one
  // neighbour on each side, and the ranks stay those of the whole board.
  const auto around = sdk.GetResults("Coin", 3, true, {"nickname", "avatar"});
  EXPECT_EQ(Ids(around), (std::vector<std::string>{"4:u4", "5:" + me, "6:u3"}));
  EXPECT_EQ(around[1].value, 450);
  // A limit beyond the board's size returns what there is, the nine players plus the local
  // account. A limit of zero means no rows, not "unlimited".
  EXPECT_EQ(sdk.GetResults("Coin", 100000, false, {}).size(), 10u);
  EXPECT_TRUE(sdk.GetResults("Coin", 0, false, {}).empty());
  // Names are bound values, never SQL.
  EXPECT_TRUE(sdk.GetResults("Coin' OR '1'='1", 10, false, {}).empty());
  // Spliced into a statement, this name would end it and drop the table. Bound, it is merely
  // another statistic, so the Coin board still has its ten rows.
  sdk.UpdateStatistics({{"x'); DROP TABLE stats;--", 1}}, true);
  EXPECT_EQ(sdk.GetResults("Coin", 10, false, {}).size(), 10u);
}

// A file that is no sound database is kept aside and replaced by a fresh one, so that logins
// work again; a damaged file of each kind.
TEST(LocalPlatformSdk, ADamagedDatabaseIsKeptAsideAndANewOneMade) {
  struct Damage {
    const char* what;
    std::function<void(const std::string& path)> apply;
  };
  const Damage kinds[] = {
      {"not a database", [](const std::string& path) { std::ofstream(path) << std::string(8192, 'x'); }},
      {"cut short",
       [](const std::string& path) {
         std::filesystem::resize_file(path, 100);  // the header survives, the pages do not
       }},
      {"a page overwritten",
       [](const std::string& path) {
         // Opening with both in and out keeps the rest of the file; out alone would empty it
         // first.
         std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
         f.seekp(4096 + 8);
         f << std::string(2000, '\xff');
       }},
  };
  for (const Damage& damage : kinds) {
    SCOPED_TRACE(damage.what);
    test_support::TempFolder dir;
    const std::string path = dir / "platform.db";
    {
      // This sdk must be gone before the damage is done, so that the file is complete and no
      // longer open.
      LocalPlatformSdk sdk(path);
      sdk.Login();
      // The nicknames alone take 200 * 40 = 8000 bytes, which carries the file past byte 6104,
      // where the overwriting above ends.
      for (int i = 0; i < 200; ++i) sdk.Store().PutUser({"user-" + std::to_string(i), {{"nickname", std::string(40, 'n')}}});
    }
    damage.apply(path);
    std::ifstream damaged(path, std::ios::binary);
    // Read after the damage but before the sdk reopens the path, to be compared with the file kept
    // aside, which must hold the same bytes.
    const std::string before((std::istreambuf_iterator<char>(damaged)), std::istreambuf_iterator<char>());
    // Has to exist before the sdk does, so that a warning given while opening is captured too.
    engine::LogCapture log;
    LocalPlatformSdk sdk(path);
    EXPECT_EQ(sdk.Login().fields.value("nickname", ""), LocalPlatformSdk::kLocalNickname);
    sdk.UpdateStatistics({{"Coin", 5}}, false);
    EXPECT_EQ(sdk.GetResults("Coin", 10, false, {}).size(), 1u);
    std::ifstream kept(path + ".bad", std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>()), before);
    ASSERT_EQ(log.Texts(engine::LogLevel::Warning).size(), 1u);
    // rfind with position 0 tests for a prefix. The text after the last colon is left open, since
    // it may differ with the kind of damage.
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning)[0].rfind("LocalPlatformSdk: '" + path +
                                                            "' is damaged, starting a new leaderboard (kept as '" +
                                                            path + ".bad'): ",
                                                            0),
              0u)
        << log.Texts(engine::LogLevel::Warning)[0];
  }
}

// Files of earlier versions kept the local account in a table of their own: it stays the
// player's account.
TEST(LocalPlatformSdk, TheAccountOfAnOlderFileIsKept) {
  test_support::TempFolder dir;
  {
    // A plain connection lays out the older tables by hand; the scope closes it before the sdk
    // opens the file.
    services::SqliteDb old(dir / "platform.db");
    old.Exec(
        "CREATE TABLE users (object_id TEXT PRIMARY KEY, profile TEXT NOT NULL);"
        "CREATE TABLE stats (object_id TEXT NOT NULL, name TEXT NOT NULL, value REAL NOT NULL,"
        " PRIMARY KEY (object_id, name));"
        "CREATE TABLE local_account (id INTEGER PRIMARY KEY CHECK (id = 1), object_id TEXT NOT NULL);"
        "INSERT INTO users VALUES ('0123456789abcdef01234567', '{\"nickname\":\"本机玩家\"}');"
        "INSERT INTO stats VALUES ('0123456789abcdef01234567', 'Coin', 77);"
        "INSERT INTO local_account VALUES (1, '0123456789abcdef01234567');");
  }
  LocalPlatformSdk sdk(dir / "platform.db");
  EXPECT_EQ(sdk.Login().objectId, "0123456789abcdef01234567");
  // Asking around the user also shows that the old Coin value belongs to the account Login
  // returned, as a newly made id would have no row with 77.
  const auto rows = sdk.GetResults("Coin", 10, true, {});
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].value, 77);
}

}  // namespace
