// The leaderboard store on both back ends from one table of cases: the same operations give
// the same rows on SQLite and on PostgreSQL.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <atomic>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "services/LeaderboardStore.h"
#include "services/Sqlite.h"
#include "services/postgres/ClusterEnvironment.h"
#include "support/TempFolder.h"

namespace {

using services::LeaderboardStore;
using services::PlatformUser;

enum class Backend { Sqlite, Postgres };

// Each test runs once per back end. Tests open stores through Open() and reach the same database
// directly through Sql().
class LeaderboardStoreTest : public ::testing::TestWithParam<Backend> {
 protected:
  // The store's location, one fresh database per test.
  const std::string& Location() {
    // The location is made on first use and then remembered, so that a second Open() and Sql()
    // reach the same database. Without this, each call on PostgreSQL would ask the cluster for a
    // new one.
    if (_location.empty())
      _location = GetParam() == Backend::Sqlite ? dir / "store.db" : test_support::Cluster().NewDatabase();
    return _location;
  }
  std::unique_ptr<LeaderboardStore> Open() { return LeaderboardStore::Open(Location()); }

  // Runs constant SQL on the store's database behind its back (to age or damage it).
  void Sql(const char* sql) {
    if (GetParam() == Backend::Sqlite) {
      services::SqliteDb(Location()).Exec(sql);
      return;
    }
    // The connection is declared before the result, so the result is cleared first and the
    // connection closed last.
    std::unique_ptr<PGconn, decltype(&PQfinish)> c(PQconnectdb(Location().c_str()), &PQfinish);
    std::unique_ptr<PGresult, decltype(&PQclear)> r(PQexec(c.get(), sql), &PQclear);
    // PGRES_COMMAND_OK is the status of a command that returns no rows, so a SELECT passed to
    // Sql() would fail here.
    ASSERT_EQ(PQresultStatus(r.get()), PGRES_COMMAND_OK) << PQerrorMessage(c.get());
  }

  test_support::TempFolder dir;

 private:
  std::string _location;
};

// Rows as "rank:id:value:fields".
std::vector<std::string> Rows(const std::vector<services::LeaderboardRow>& rows) {
  std::vector<std::string> out;
  // Dumping the value as JSON keeps it a floating-point number: 900 becomes "900.0". A row for
  // which no fields were asked ends in "{}", as in "5:me:450.0:{}".
  for (const auto& r : rows)
    out.push_back(std::to_string(r.rank) + ":" + r.user.objectId + ":" + nlohmann::json(r.value).dump() + ":" +
                  r.user.fields.dump());
  return out;
}

// u0..u8 at 100..900, "me" at 450 (a lower post after it kept the value), t0 and t1 tied at
// 250; on "Level" only "me", whose 3 was overwritten by 2.
void Board(LeaderboardStore& store) {
  for (int i = 0; i < 9; ++i) {
    const std::string id = "u" + std::to_string(i);
    store.PutUser({id, {{"nickname", "n" + std::to_string(i)}, {"avatar", "https://a/" + id}}});
    store.Update(id, {{"Coin", 100.0 * (i + 1)}}, true);
  }
  for (const char* id : {"me", "t1", "t0"}) store.PutUser({id, {{"nickname", id}}});
  store.Update("me", {{"Coin", 450}, {"Level", 3}}, false);
  // With false a lower value is ignored, so "me" stays at 450; with true, as in the next line, the
  // new value replaces the old one even if it is lower.
  store.Update("me", {{"Coin", 10}}, false);
  store.Update("me", {{"Level", 2}}, true);
  // t1 is put and posted before t0, so the expected order t0, t1 cannot come from the order of
  // insertion.
  store.Update("t1", {{"Coin", 250}}, false);
  store.Update("t0", {{"Coin", 250}}, false);
}

struct Query {
  const char* what;
  std::string statistic;
  int limit;
  // Without a user the rows start at rank 0; with one they are a window around that user's rank.
  std::optional<std::string> around;
  // The user fields to return with each row; an empty list returns none of them.
  std::vector<std::string> keys;
  std::vector<std::string> rows;
};

// Expected rows follow from Board(): u8 to u4 hold ranks 0 to 4, "me" 5, u3 6, u2 7, t0 8, t1 9,
// u1 10 and u0 11. A window of 3 around "me" is therefore ranks 4 to 6. Around u8 there is nothing
// above, so a limit of 4 still gives four rows, 0 to 3.
const Query kQueries[] = {
    {"the top three with the nickname only",
     "Coin",
     3,
     std::nullopt,
     {"nickname"},
     {R"(0:u8:900.0:{"nickname":"n8"})", R"(1:u7:800.0:{"nickname":"n7"})", R"(2:u6:700.0:{"nickname":"n6"})"}},
    {"around the user, who is in the middle",
     "Coin",
     3,
     "me",
     {},
     {"4:u4:500.0:{}", "5:me:450.0:{}", "6:u3:400.0:{}"}},
    {"ties in the order of the object ids", "Coin", 3, "t1", {}, {"8:t0:250.0:{}", "9:t1:250.0:{}", "10:u1:200.0:{}"}},
    {"around the first place, from the top",
     "Coin",
     4,
     "u8",
     {"avatar"},
     {R"(0:u8:900.0:{"avatar":"https://a/u8"})", R"(1:u7:800.0:{"avatar":"https://a/u7"})",
      R"(2:u6:700.0:{"avatar":"https://a/u6"})", R"(3:u5:600.0:{"avatar":"https://a/u5"})"}},
    {"a limit above the rows gives them all",
     "Coin",
     100000,
     std::nullopt,
     {},
     {"0:u8:900.0:{}", "1:u7:800.0:{}", "2:u6:700.0:{}", "3:u5:600.0:{}", "4:u4:500.0:{}", "5:me:450.0:{}",
      "6:u3:400.0:{}", "7:u2:300.0:{}", "8:t0:250.0:{}", "9:t1:250.0:{}", "10:u1:200.0:{}", "11:u0:100.0:{}"}},
    {"an overwrite lowers a value", "Level", 10, std::nullopt, {"nickname"}, {R"(0:me:2.0:{"nickname":"me"})"}},
    {"a limit of zero", "Coin", 0, std::nullopt, {}, {}},
    {"a negative limit", "Coin", -5, std::nullopt, {}, {}},
    {"around a user without a value", "Coin", 3, "nobody", {}, {}},
    {"a name is a bound value, never SQL", "Coin' OR '1'='1", 10, std::nullopt, {}, {}},
};

TEST_P(LeaderboardStoreTest, RanksComeFromTheDatabase) {
  auto store = Open();
  Board(*store);
  // Both the id and the statistic name carry SQL. If either were run as such, the tables that the
  // queries below read would be gone.
  store->Update("x'); DROP TABLE stats;--", {{"y'); DROP TABLE users;--", 1}}, true);
  for (const Query& q : kQueries) {
    SCOPED_TRACE(q.what);
    EXPECT_EQ(Rows(store->Results(q.statistic, q.limit, q.around, q.keys)), q.rows);
  }
  // A query gives at most 100 rows.
  for (int i = 0; i < 104; ++i) store->Update("p" + std::to_string(i), {{"Many", i}}, true);
  // The users are put after their values were posted, so Update must accept an id that has no user
  // row yet.
  for (int i = 0; i < 104; ++i) store->PutUser({"p" + std::to_string(i), {}});
  EXPECT_EQ(store->Results("Many", 1000, std::nullopt, {}).size(), 100u);
}

TEST_P(LeaderboardStoreTest, ALoginFindsOrMakesItsAccountAndOpensTheSession) {
  auto store = Open();
  const PlatformUser first = store->Login("key-a", {"id-a", {{"nickname", "A"}}}, "session-1");
  EXPECT_EQ(first.objectId, "id-a");
  EXPECT_EQ(first.fields, (nlohmann::json{{"nickname", "A"}}));
  // The key is known, so the offered id-x is ignored and the existing account is returned, but
  // session-2 is still opened, for id-a.
  EXPECT_EQ(store->Login("key-a", {"id-x", {}}, "session-2").objectId, "id-a");
  EXPECT_FALSE(store->FindUser("id-x"));  // the unused new user was not stored
  EXPECT_EQ(store->Login("key-b", {"id-b", {}}).objectId, "id-b");
  EXPECT_EQ(store->SessionUser("session-1"), "id-a");
  EXPECT_EQ(store->SessionUser("session-2"), "id-a");
  EXPECT_EQ(store->SessionUser("session-3"), std::nullopt);
}

// Eight racing first logins of one key, each from a thread of its own through the store's
// connections: one account, and none of the losers' new users left behind.
TEST_P(LeaderboardStoreTest, RacingFirstLoginsOfOneKeyGetOneAccount) {
  auto store = Open();
  // Only a key's first login can race to make an account, so each round takes a new key.
  for (int round = 0; round < 5; ++round) {
    const std::string key = "race-" + std::to_string(round);
    std::atomic<int> ready{0};
    std::vector<std::string> got(8);
    std::vector<std::thread> racers;
    for (int r = 0; r < 8; ++r)
      racers.emplace_back([&, r] {
        // Each thread counts itself in and spins until all eight have, so that the logins start as
        // close together as possible.
        ++ready;
        while (ready < 8) std::this_thread::yield();
        // Each racer offers an id of its own and writes only its own element of got, which needs
        // no lock as the vector is not resized.
        got[static_cast<std::size_t>(r)] = store->Login(key, {key + "-" + std::to_string(r), {}}).objectId;
      });
    // got may be read only after all the threads have been joined.
    for (auto& t : racers) t.join();
    EXPECT_EQ(std::set<std::string>(got.begin(), got.end()).size(), 1u);
    for (int r = 0; r < 8; ++r) {
      const std::string id = key + "-" + std::to_string(r);
      // If round 0 answers race-0-3, that user must exist and the other seven offered ids must
      // not.
      EXPECT_EQ(store->FindUser(id).has_value(), id == got[0]);
    }
  }
}

TEST_P(LeaderboardStoreTest, TheSchemaIsVersionedAndKeptAcrossOpens) {
  // The temporary store is destroyed at the end of this statement, so the next Open() is a real
  // reopening.
  Open()->Login("key-a", {"id-a", {{"nickname", "A"}}});
  auto again = Open();  // the second open finds the schema made
  EXPECT_EQ(again->Login("key-a", {"id-x", {}}).objectId, "id-a");
  // The store is closed before its version is changed from outside.
  again.reset();
  // The version lives in SQLite's user_version on one back end and in a table on the other; the
  // error must read the same for both.
  Sql(GetParam() == Backend::Sqlite ? "PRAGMA user_version = 99" : "UPDATE schema_version SET version = 99");
  try {
    Open();
    ADD_FAILURE() << "a newer schema was opened";
  } catch (const services::StoreError& e) {
    EXPECT_NE(std::string(e.what()).find("schema version 99 is newer than this program's (1)"), std::string::npos)
        << e.what();
  }
}

// The lambda names each instance after its back end, so a failure shows "Sqlite" or "Postgres" in
// place of an index.
INSTANTIATE_TEST_SUITE_P(Backends, LeaderboardStoreTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& backend) { return backend.param == Backend::Sqlite ? "Sqlite" : "Postgres"; });

}  // namespace
