// The embedded platform service: one local account and a ranked local leaderboard in SQLite.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/LocalPlatformSdk.h"
#include "support/TempFolder.h"

namespace {

using services::LeaderboardRow;
using services::LocalPlatformSdk;
using services::PlatformError;

// Runs the embedded platform service on a database file in a temporary folder: login finds or
// makes the account, statistics are stored under it, and GetResults reads them back as ranked
// rows. Ids turns such rows into rank:objectId strings, so a single comparison checks order, ranks
// and users together. Login has to come before UpdateStatistics, which throws PlatformError
// otherwise.
std::vector<std::string> Ids(const std::vector<LeaderboardRow>& rows) {
  std::vector<std::string> out;
  for (const auto& r : rows) out.push_back(std::to_string(r.rank) + ":" + r.user.objectId);
  return out;
}

TEST(LocalPlatformSdk, TheLocalAccountIsMadeOnceAndKeptInTheFile) {
  test_support::TempFolder dir;
  std::string first;
  {
    // The block ends this instance before another opens the same file, so the id has to outlive
    // the object that made it.
    LocalPlatformSdk sdk(dir / "platform.db");
    EXPECT_THROW(sdk.UpdateStatistics({{"Coin", 1}}, false), PlatformError);  // not logged in
    const auto user = sdk.Login();
    first = user.objectId;
    EXPECT_EQ(first.size(), 24u);
    EXPECT_EQ(user.fields.value("nickname", ""), LocalPlatformSdk::kLocalNickname);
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
    // Gives u0 to u8 the values 100 to 900, so a higher index means a better rank.
    sdk.Store().Update(id, {{"Coin", 100.0 * (i + 1)}}, true);
  }
  sdk.UpdateStatistics({{"Coin", 450}}, false);
  sdk.UpdateStatistics({{"Coin", 10}}, false);  // overwrite off keeps the larger value
  const auto top = sdk.GetResults("Coin", 3, false, {"nickname"});
  EXPECT_EQ(Ids(top), (std::vector<std::string>{"0:u8", "1:u7", "2:u6"}));
  EXPECT_EQ(top[0].value, 900);
  EXPECT_EQ(top[0].user.fields, (nlohmann::json{{"nickname", "n8"}}));  // only the keys asked for
  // With 450 the player falls between u4 (500) and u3 (400). Five users, u8 to u4, stand above,
  // which makes the rank 5 when counting from 0, and three rows centred there cover ranks 4 to 6.
  const auto around = sdk.GetResults("Coin", 3, true, {"nickname", "avatar"});
  EXPECT_EQ(Ids(around), (std::vector<std::string>{"4:u4", "5:" + me, "6:u3"}));
  EXPECT_EQ(around[1].value, 450);
  // Nine added users and the local player: a limit beyond the board's size returns just the rows
  // there are.
  EXPECT_EQ(sdk.GetResults("Coin", 100000, false, {}).size(), 10u);
  EXPECT_TRUE(sdk.GetResults("Coin", 0, false, {}).empty());
  // Names are bound values, never SQL.
  EXPECT_TRUE(sdk.GetResults("Coin' OR '1'='1", 10, false, {}).empty());
  sdk.UpdateStatistics({{"x'); DROP TABLE stats;--", 1}}, true);
  EXPECT_EQ(sdk.GetResults("Coin", 10, false, {}).size(), 10u);
}

}  // namespace
