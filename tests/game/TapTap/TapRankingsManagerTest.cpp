// The leaderboard front on the platform service against a scripted loopback server: the upload
// body and the queries, the top refetch rule across openings and midnight (fake clock), the
// merge, the player's index, the top fetch beside the upload and the around fetch after it, and
// malformed rows that leave the cache as it was.
#include <gtest/gtest.h>

#include <condition_variable>
#include <ctime>

#include "Common/CurrencySystem/CurrencyController.h"
#include "Common/Utils/EventChannels/ScriptableObjects/IntEventChannelSO.h"
#include "TapTap/TapRankingsManager.h"
#include "TapTap/TapUserDataManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/TapTap/OnlineTestKit.h"
#include "game/UI/Rankings/RankScreenKit.h"

namespace {

using nlohmann::json;
using TapTap::TapRankingsManager;
using TapTap::TapUserDataManager;

// A local time in December 2026: tm_year counts from 1900, tm_mon from 0, and -1 leaves daylight
// saving to mktime. Day 26 is the 2026/12/26 that the cache stores.
std::time_t LocalTime(int day, int hour, int minute) {
  std::tm t{};
  t.tm_year = 2026 - 1900;
  t.tm_mon = 11;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_isdst = -1;
  return std::mktime(&t);
}

// A leaderboard row as the service sends it, with the rank counted from 0 and no avatar field.
// Player(3, 2200) is user u3 with the nickname n3.
json Player(int i, double score) {
  return {{"rank", i}, {"value", score},
          {"user", {{"objectId", "u" + std::to_string(i)}, {"nickname", "n" + std::to_string(i)}}}};
}

class TapRankingsManagerTest : public online_test::OnlineTest {
 protected:
  void SetUp() override {
    engine::PlayerPrefs::DeleteAll();
    now = LocalTime(26, 23, 58);
    UserData::RankingsManager::Clock = [this] { return now; };
    // 25 players scoring 2500, 2400, ...; the top query returns `limit` of them.
    for (int i = 0; i < 25; ++i) board.push_back(Player(i, 2500.0 - 100 * i));
    server.Post("/api/statistics", [this](const test_support::LoopbackRequest& req, test_support::LoopbackResponse& res) {
      std::unique_lock<std::mutex> lock(mutex);
      ++uploadsBegun;
      if (uploadWaitsForAround) aroundArrived.wait_for(lock, std::chrono::milliseconds(300), [this] { return aroundSeen; });
      uploadReleased.wait_for(lock, std::chrono::seconds(5), [this] { return !uploadHeld; });
      uploads.push_back(json::parse(req.body));
      res.Set("{}", "application/json");
    });
    server.Get("/api/leaderboards/Coin/results", [this](const test_support::LoopbackRequest& req, test_support::LoopbackResponse& res) {
      std::unique_lock<std::mutex> lock(mutex);
      if (aroundWaitsForTop && req.HasParam("around"))
        aroundReleased.wait_for(lock, std::chrono::seconds(2), [this] { return releaseAround; });
      const int limit = std::stoi(req.Param("limit"));
      const bool around = req.HasParam("around");
      if (around) {
        aroundSeen = true;
        aroundArrived.notify_all();
      }
      queries.push_back(std::string(around ? "around:" + req.Param("around") : "top") + " limit=" +
                        std::to_string(limit) + " keys=" + req.Param("keys"));
      json rows = json::array();
      if (around && !uploads.empty()) rows = aroundRows;  // the player is on the board once posted
      else
        for (int i = 0; i < limit && i < static_cast<int>(board.size()); ++i) rows.push_back(board[static_cast<std::size_t>(i)]);
      res.Set(json{{"results", rows}}.dump(), "application/json");
    });
    StartService();
    screen = rank_screen_test::BuildRankScreen(engine.ActiveScene(), 3);
    engine::ActivationBatch batch;
    users = engine.ActiveScene().CreateGameObject("Platform")->AddComponent<TapUserDataManager>();
    auto* player = engine.ActiveScene().CreateGameObject("Player");
    wallet = player->AddComponent<Common::CurrencySystem::CurrencyController>();
    rankings = engine.ActiveScene().CreateGameObject("Rankings")->AddComponent<TapRankingsManager>();
    rankings->currency = wallet;
  }
  void TearDown() override { UserData::RankingsManager::Clock = [] { return std::time(nullptr); }; }

  void SetCoins(int coins) {
    wallet->Init(std::make_shared<Common::CurrencySystem::PlainData::CurrencyData>(coins, coins),
                 engine::Ref<IntEventChannelSO>(coinChange.get()), nullptr);
  }
  // Opens the leaderboard and waits for the rows (or a bounded time).
  void Open(int n) {
    const std::size_t before = queries.size();
    rankings->UploadScoreAndCheckRank(n);
    // The time gets its value once the top rows are cached, and then the around answer is let go.
    // This orders a first opening; later the time is already set and releaseAround stays true.
    if (aroundWaitsForTop) {
      PumpUntil([&] { return rankings->lastGetRankDataTime.has_value(); });
      std::lock_guard<std::mutex> lock(mutex);
      releaseAround = true;
      aroundReleased.notify_all();
    }
    PumpUntil([&] {
      std::lock_guard<std::mutex> lock(mutex);
      return !screen->loading->activeSelf() && queries.size() > before;
    });
    Pump(0.2f);
  }
  // The caller must hold mutex; TopQueries is the form that locks. A std::mutex cannot be locked
  // twice by one thread.
  int TopCount() const {
    int n = 0;
    for (const auto& q : queries) n += q.rfind("top", 0) == 0;
    return n;
  }
  int TopQueries() {
    std::lock_guard<std::mutex> lock(mutex);
    return TopCount();
  }
  // Returns the nicknames on the rows, so user u0 appears as n0.
  std::vector<std::string> ShownIds() {
    std::vector<std::string> ids;
    for (const auto& row : screen->ui->Rows()) ids.push_back(row->nicknameText->text());
    return ids;
  }

  std::time_t now = 0;
  std::vector<json> board;
  json aroundRows = json::array({{{"rank", 30}, {"value", 50}, {"user", {{"objectId", "me"}, {"nickname", "小明"}}}}});
  std::vector<json> uploads;
  std::vector<std::string> queries;
  std::shared_ptr<rank_screen_test::RankScreen> screen;
  std::shared_ptr<IntEventChannelSO> coinChange = std::make_shared<IntEventChannelSO>();
  TapUserDataManager* users = nullptr;
  Common::CurrencySystem::CurrencyController* wallet = nullptr;
  TapRankingsManager* rankings = nullptr;
  // The around answer waits until the top rows are cached (the two are otherwise unordered).
  bool aroundWaitsForTop = false;
  bool releaseAround = false;
  std::condition_variable aroundReleased;
  // The upload answers only once an around query has come in, or after 300 ms: a query sent
  // beside the upload would find the board without the player.
  bool uploadWaitsForAround = false;
  // The upload answers only once the test lets it go (or after 5 s).
  bool uploadHeld = false;
  std::condition_variable uploadReleased;
  bool aroundSeen = false;
  std::condition_variable aroundArrived;
  int uploadsBegun = 0;
};

TEST_F(TapRankingsManagerTest, FirstOpeningLogsInUploadsAndShowsTheMergedRows) {
  SetCoins(1234);
  aroundWaitsForTop = true;
  EXPECT_EQ(rankings->userDataManager.Get(), users);  // found at creation
  Open(3);
  ASSERT_NE(users->UserInfo(), nullptr);
  std::lock_guard<std::mutex> lock(mutex);
  ASSERT_EQ(uploads.size(), 1u);
  EXPECT_EQ(uploads[0], (json{{"userId", "me"}, {"statistics", {{"Coin", 1234.0}}}, {"overwrite", false}}));
  EXPECT_EQ(queries, (std::vector<std::string>{"top limit=3 keys=nickname,avatar", "around:me limit=3 keys=nickname,avatar"}));
  EXPECT_EQ(ShownIds(), (std::vector<std::string>{"n0", "n1", "n2", "小明"}));
  EXPECT_EQ(screen->ui->Rows()[3]->bgImg->sprite().Get(), screen->userBg.get());
  // Ranks count from 0 in the data and from 1 on screen, so 30 is shown as 31.
  EXPECT_EQ(screen->ui->Rows()[3]->rankText->text(), "31");
  EXPECT_EQ(engine::PlayerPrefs::GetString("lastGetRankDataTime"), "2026/12/26");
  const json cached = json::parse(engine::PlayerPrefs::GetString("lastGetRankDataTopN"));
  // The cached form differs from the service's: user becomes userinfo, objectId becomes id, value
  // becomes score, and the missing avatar is stored as empty text.
  EXPECT_EQ(cached[0], (json{{"rank", 0}, {"userinfo", {{"id", "u0"}, {"nickName", "n0"}, {"type", 0}, {"avatarURL", ""}}},
                             {"score", 2500}}));
}

TEST_F(TapRankingsManagerTest, TheAroundFetchWaitsForTheUploadSoTheFirstScoreIsShown) {
  SetCoins(50);
  uploadWaitsForAround = true;
  Open(3);
  // The top rows may come after the around rows (shown at the next opening); the player's own
  // row is there either way, last.
  ASSERT_FALSE(screen->ui->Rows().empty());
  EXPECT_EQ(ShownIds().back(), "小明");
  EXPECT_EQ(screen->ui->Rows().back()->bgImg->sprite().Get(), screen->userBg.get());
}

TEST_F(TapRankingsManagerTest, ALeaderboardGoneBeforeItsUploadEndsFetchesNoOwnRows) {
  SetCoins(50);
  uploadWaitsForAround = true;
  rankings->UploadScoreAndCheckRank(3);
  PumpUntil([&] {
    std::lock_guard<std::mutex> lock(mutex);
    return uploadsBegun > 0;
  });
  engine::Destroy(rankings->gameObject());
  PumpUntil([&] {
    std::lock_guard<std::mutex> lock(mutex);
    return !uploads.empty();
  });
  Pump(0.2f);  // the upload's answer arrives for nobody
  std::lock_guard<std::mutex> lock(mutex);
  EXPECT_EQ(uploads.size(), 1u);
  EXPECT_EQ(queries, std::vector<std::string>{"top limit=3 keys=nickname,avatar"});  // begun beside the upload
  EXPECT_TRUE(screen->loading->activeSelf());
}

// A slow upload delays only the player's own rows: the top rows are fetched and cached while it
// runs, the rows around the player once it has ended.
TEST_F(TapRankingsManagerTest, TheTopRowsArriveBesideASlowUploadAndTheOwnRowsAfterIt) {
  SetCoins(50);
  {
    std::lock_guard<std::mutex> lock(mutex);
    uploadHeld = true;
  }
  rankings->UploadScoreAndCheckRank(3);
  PumpUntil([&] { return rankings->lastGetRankDataTime.has_value(); });
  EXPECT_EQ(rankings->lastGetRankDataTopN.size(), 3u);
  EXPECT_TRUE(screen->loading->activeSelf());
  {
    std::lock_guard<std::mutex> lock(mutex);
    EXPECT_EQ(uploadsBegun, 1);
    EXPECT_TRUE(uploads.empty()) << "the upload had ended";
    EXPECT_EQ(queries, std::vector<std::string>{"top limit=3 keys=nickname,avatar"});
    uploadHeld = false;
    uploadReleased.notify_all();
  }
  PumpUntil([&] { return !screen->loading->activeSelf(); });
  std::lock_guard<std::mutex> lock(mutex);
  EXPECT_EQ(queries, (std::vector<std::string>{"top limit=3 keys=nickname,avatar", "around:me limit=3 keys=nickname,avatar"}));
  EXPECT_EQ(ShownIds(), (std::vector<std::string>{"n0", "n1", "n2", "小明"}));
}

// A cache is reused when it is from today, holds more rows than asked for and its last row scores
// no less than the coins. With 20 rows the last scores 2500 - 1900 = 600, so 600 coins reuse it
// and 601 do not. That refetch leaves 10 rows, the last with 1600, which serves the request for 5.
TEST_F(TapRankingsManagerTest, TopRowsAreRefetchedUnlessACacheOfTodayHoldsMoreAndScoresHighEnough) {
  struct Step {
    int day, hour, n, coins;
    bool refetch;
  } steps[] = {
      {26, 23, 10, 100, true},   // nothing cached yet
      {26, 23, 10, 100, true},   // 10 cached, 10 >= 10
      {26, 23, 20, 100, true},   // 20 >= 10
      {26, 23, 10, 600, false},  // 20 cached; the 20th scores 600, not below the coins
      {26, 23, 10, 601, true},   // coins above the 20th: refetch (10 cached now)
      {26, 23, 5, 100, false},
      {27, 0, 5, 100, true},     // past midnight
  };
  int expectedTop = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "day " << s.day << " n " << s.n << " coins " << s.coins);
    // Hour 0 becomes 00:01 and hour 23 becomes 23:58, so the last step lies three minutes after
    // the others but on a new day.
    now = LocalTime(s.day, s.hour, s.hour == 0 ? 1 : 58);
    SetCoins(s.coins);
    Open(s.n);
    expectedTop += s.refetch;
    EXPECT_EQ(TopQueries(), expectedTop);
  }
}

TEST_F(TapRankingsManagerTest, MergeShowsEachUserOnceAndTheIndexIsMinusOneWithoutThePlayer) {
  // User u0 is twice in the top rows and u1 is in both answers, so five rows shrink to three. None
  // has the player's id, hence the plain background on all.
  board = {Player(0, 300), Player(1, 200), Player(0, 300)};
  aroundWaitsForTop = true;
  aroundRows = json::array({Player(1, 200), Player(5, 10)});
  SetCoins(5);
  Open(3);
  EXPECT_EQ(ShownIds(), (std::vector<std::string>{"n0", "n1", "n5"}));
  for (const auto& row : screen->ui->Rows()) EXPECT_EQ(row->bgImg->sprite().Get(), screen->otherBg.get());
}

TEST_F(TapRankingsManagerTest, ARowWithANonTextFieldLeavesTheCacheUntouched) {
  SetCoins(5);
  Open(2);
  const std::string cachedTop = engine::PlayerPrefs::GetString("lastGetRankDataTopN");
  ASSERT_FALSE(cachedTop.empty());
  board[0]["user"]["nickname"] = 12;
  aroundRows[0]["user"]["avatar"] = json::object();
  // A new day forces the top rows to be fetched again, so the bad nickname is really read.
  now = LocalTime(27, 9, 0);
  log.Clear();
  screen->ui->OnOpenRankUI();
  // Called directly because Open waits for the loading sign to go, and here it stays.
  rankings->UploadScoreAndCheckRank(2);
  Pump(1.0f);
  EXPECT_EQ(engine::PlayerPrefs::GetString("lastGetRankDataTopN"), cachedTop);
  // The date stays at the 26th although the clock says the 27th: a failed fetch must not mark the
  // old rows as today's.
  EXPECT_EQ(engine::PlayerPrefs::GetString("lastGetRankDataTime"), "2026/12/26");
  EXPECT_EQ(rankings->lastGetRankDataTopN.size(), 2u);
  EXPECT_TRUE(screen->loading->activeSelf());  // the around rows never came
  // One error for each of the two malformed answers, counted from the log cleared above.
  EXPECT_EQ(Errors().size(), 2u);
}

// A rank the game cannot hold exactly (beyond 64 bits, a fraction) fails the top fetch with a
// logged error: no rows are cached, and the around rows still show.
TEST_F(TapRankingsManagerTest, ARankOutOfRangeOrNotAnIntegerFailsTheFetchWithALoggedError) {
  SetCoins(5);
  for (const char* rank : {"1e30", "1.5", "9223372036854775808", "-9223372036854775809"}) {
    SCOPED_TRACE(rank);
    board[0]["rank"] = json::parse(rank);
    log.Clear();
    Open(3);
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "Leaderboard fetch failed: 500 : a result row's rank is not an integer in the 64-bit range"}));
    EXPECT_TRUE(rankings->lastGetRankDataTopN.empty());
    EXPECT_FALSE(rankings->lastGetRankDataTime.has_value());
    EXPECT_EQ(ShownIds(), (std::vector<std::string>{"小明"}));
  }
}

TEST(RankingsManagerCache, RestoredAtEnableAndMalformedTextGivesNoRows) {
  engine::Engine e;
  engine::PlayerPrefs::DeleteAll();
  const std::string row = R"({"rank":4,"userinfo":{"id":"a","nickName":"x","type":0,"avatarURL":""},"score":1.5})";
  struct Case {
    std::string stored;
    std::size_t rows;
    bool dropped;  // rows of the wrong type: dropped with a warning, the entry removed
  } cases[] = {
      {"[" + row + "]", 1, false},
      {"{}", 0, false},
      {"", 0, false},
      {"[1,", 0, false},
      {R"([{"rank":"4","userinfo":null,"score":1}])", 0, true},
      {R"([{"rank":4.5,"userinfo":null,"score":1}])", 0, true},
      {"[" + row + R"(,{"rank":5,"userinfo":7,"score":1}])", 0, true},
      {R"([{"rank":4,"userinfo":null,"score":"many"}])", 0, true},
      {"[1]", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    engine::PlayerPrefs::SetString("lastGetRankDataTopN", c.stored);
    engine::PlayerPrefs::SetString("lastGetRankDataTime", "2026/12/25");
    engine::LogCapture log;
    auto* m = e.ActiveScene().CreateGameObject("R")->AddComponent<UserData::RankingsManager>();
    EXPECT_EQ(m->lastGetRankDataTime, "2026/12/25");
    ASSERT_EQ(m->lastGetRankDataTopN.size(), c.rows);
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
    EXPECT_EQ(log.ContainsFragment("Leaderboard cache: the cached top rows cannot be read"), c.dropped);
    EXPECT_EQ(engine::PlayerPrefs::HasKey("lastGetRankDataTopN"), !c.dropped);
    if (c.rows) {
      EXPECT_EQ(m->lastGetRankDataTopN[0].rank, 4);
      EXPECT_EQ(m->lastGetRankDataTopN[0].userinfo->id, "a");
      EXPECT_EQ(m->lastGetRankDataTopN[0].score, 1.5);
      EXPECT_EQ(UserData::RankingsManager::RowsToJson(m->lastGetRankDataTopN), c.stored);
    }
    engine::Destroy(m->gameObject());
    e.Step(1 / 60.f);
  }
}

// Rows dropped at a re-enable are fetched again at the next opening, even on the day the 20
// rows in memory were fetched.
TEST_F(TapRankingsManagerTest, ACachedRowOfTheWrongTypeIsRefetched) {
  SetCoins(5);
  Open(20);
  ASSERT_EQ(TopQueries(), 1);
  engine::PlayerPrefs::SetString("lastGetRankDataTopN", R"([{"rank":"first","userinfo":null,"score":9e9}])");
  rankings->SetEnabled(false);
  rankings->SetEnabled(true);
  EXPECT_TRUE(rankings->lastGetRankDataTopN.empty());
  Open(10);
  EXPECT_EQ(TopQueries(), 2);
  EXPECT_EQ(rankings->lastGetRankDataTopN.size(), 10u);
}

}  // namespace
