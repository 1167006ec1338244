// Two plovinar-server instances on one PostgreSQL database: a player seen through either, racing
// logins spread over both, and a database restart in the middle of posting.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "server/PlovinarServer.h"
#include "services/Http.h"
#include "services/postgres/ClusterEnvironment.h"
#include "support/ServerRequests.h"
#include "support/TempFolder.h"

namespace {

using nlohmann::json;
using test_support::LoginRequest;
using test_support::ServerRequest;

// Each test gets a new database and two servers started on it, and talks to them over HTTP through
// Fetch at urls[0] and urls[1]. The servers share the database address and the log, so a test
// writes through one and reads through the other, or loads both at once. Count skips the servers
// and asks the database itself over a connection of its own.
class SharedServersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    database = test_support::Cluster().NewDatabase();
    // A fatal failure here makes gtest skip the test body but still run TearDown, which then finds
    // no servers to stop.
    ASSERT_FALSE(database.empty());
    for (int i = 0; i < 2; ++i) {
      servers.push_back(std::make_unique<server::PlovinarServer>(server::PlovinarServer::Config{
          database, test_support::kClientId, test_support::kClientToken, "", "", [this](const std::string& line) {
            // Both servers report into the one log, so their lines need the lock.
            std::lock_guard<std::mutex> lock(logMutex);
            log.push_back(line);
          }}));
      // Port 0 lets the system pick a free port; Start returns the one to put in the URL.
      urls.push_back("http://127.0.0.1:" + std::to_string(servers.back()->Start("127.0.0.1", 0)));
    }
  }
  void TearDown() override {
    // The log callback uses log and logMutex, which are declared after servers and so destroyed
    // before them; the stop comes while both still exist.
    for (auto& s : servers) s->Stop();
  }

  static services::HttpResponse Fetch(const services::HttpRequest& req) {
    services::HttpLimits limits;
    limits.timeoutMs = 5000;
    return services::HttpFetch(req, limits);
  }
  // Logs the key in on the server at url; the session token.
  static std::string Session(const std::string& url, const std::string& key) {
    const auto answer = Fetch(LoginRequest(url, key));
    // EXPECT, as gtest's ASSERT macros cannot be used in a function that returns a value.
    EXPECT_EQ(answer.status, 200) << answer.body;
    return json::parse(answer.body, nullptr, false).value("sessionToken", "");
  }
  // sql must give at least one row with a number first, as count(*) does. A failed connection or
  // query gives -1, which no expected count equals.
  std::int64_t Count(const char* sql) const {
    std::unique_ptr<PGconn, decltype(&PQfinish)> c(PQconnectdb(database.c_str()), &PQfinish);
    std::unique_ptr<PGresult, decltype(&PQclear)> r(PQexec(c.get(), sql), &PQclear);
    return PQresultStatus(r.get()) == PGRES_TUPLES_OK ? std::stoll(PQgetvalue(r.get(), 0, 0)) : -1;
  }

  test_support::TempFolder dir;
  std::string database;
  std::vector<std::unique_ptr<server::PlovinarServer>> servers;
  std::vector<std::string> urls;
  std::mutex logMutex;
  std::vector<std::string> log;
};

TEST_F(SharedServersTest, APlayerLoggedInOnOneServerIsSeenThroughTheOther) {
  const std::string session = Session(urls[0], "shared-player-key-0001");
  ASSERT_EQ(Fetch(ServerRequest(urls[0], "POST", "/api/statistics", {{"statistics", {{"Coin", 42}}}}, session)).status,
            200);
  const std::string me = json::parse(Fetch(LoginRequest(urls[1], "shared-player-key-0001")).body)["user"]["objectId"];
  // The session came from the first server, so a 200 here means the second one accepts it too.
  const auto answer =
      Fetch(ServerRequest(urls[1], "GET", "/api/leaderboards/Coin/results?limit=5&keys=nickname&around=" + me, nullptr,
                          session));
  ASSERT_EQ(answer.status, 200) << answer.body;
  const json rows = json::parse(answer.body)["results"];
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["user"]["objectId"], me);
  EXPECT_EQ(rows[0]["value"], 42);
  // Ranks count from 0, so the only player has rank 0.
  EXPECT_EQ(rows[0]["rank"], 0);
}

TEST_F(SharedServersTest, RacingFirstLoginsSpreadOverBothServersGetOneAccount) {
  constexpr int kKeys = 10;
  for (int k = 0; k < kKeys; ++k) {
    const std::string key = "shared-racing-key-" + std::to_string(k);
    std::atomic<int> ready{0};
    // Sized before the threads start and never resized; each racer writes only its own slot, so no
    // lock is needed.
    std::vector<long> statuses(8);
    std::vector<std::string> ids(8);
    std::vector<std::thread> racers;
    for (int r = 0; r < 8; ++r)
      racers.emplace_back([&, r] {
        const auto req = LoginRequest(urls[static_cast<std::size_t>(r % 2)], key);
        // The request is built first, then each racer spins until all 8 are here, so that the
        // logins go out nearly together.
        ++ready;
        while (ready < 8) std::this_thread::yield();
        const auto answer = Fetch(req);
        statuses[static_cast<std::size_t>(r)] = answer.status;
        if (answer.status == 200) ids[static_cast<std::size_t>(r)] = json::parse(answer.body)["user"]["objectId"];
      });
    for (auto& t : racers) t.join();
    SCOPED_TRACE(key);
    EXPECT_EQ(statuses, std::vector<long>(8, 200));
    // A failed login leaves an empty id, which would count as a second value; if all failed the
    // set would still have size 1, hence the check of the statuses too.
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 1u);
  }
  EXPECT_EQ(Count("SELECT count(*) FROM users"), kKeys);
  EXPECT_EQ(Count("SELECT count(*) FROM credentials"), kKeys);
  // Equal totals alone could hide a user without a credential.
  EXPECT_EQ(Count("SELECT count(*) FROM users WHERE object_id NOT IN (SELECT object_id FROM credentials)"), 0);
}

// Four players post rising scores through both servers while the database is stopped and
// started again: meanwhile the servers answer 503 (never 500, never a crash), afterwards every
// post goes through, and each player's stored score is the last one acknowledged.
TEST_F(SharedServersTest, ADatabaseRestartGivesErrorsMeanwhileAndLosesNoAcknowledgedScore) {
  engine::LogCapture quiet;  // the store's lines on the lost and regained connection
  constexpr int kPlayers = 4;
  std::vector<std::string> sessions;
  for (int p = 0; p < kPlayers; ++p) sessions.push_back(Session(urls[0], "restart-player-" + std::to_string(p) + "-key"));
  enum Phase { Before, Down, After };
  std::atomic<int> phase{Before};
  std::atomic<bool> stop{false};
  struct Tally {
    std::map<int, int> statuses;  // status -> count, in the phase after the restart
    std::map<int, int> downStatuses;
    double acknowledged = 0;
    int okAfter = 0;
  };
  std::vector<Tally> tallies(kPlayers);
  std::vector<std::thread> players;
  for (int p = 0; p < kPlayers; ++p)
    players.emplace_back([&, p] {
      Tally& t = tallies[static_cast<std::size_t>(p)];
      // n only rises, so the last acknowledged score is also the highest; odd posts go to urls[1],
      // even ones to urls[0].
      for (int n = 1; !stop; ++n) {
        const auto& url = urls[static_cast<std::size_t>(n % 2)];
        // Read before the request, so a post belongs to the phase it began in: one sent while Down
        // and answered later still counts as Down.
        const int seen = phase;
        const long status = Fetch(ServerRequest(url, "POST", "/api/statistics", {{"statistics", {{"Coin", n}}}},
                                                sessions[static_cast<std::size_t>(p)]))
                                .status;
        if (status == 200) t.acknowledged = n;
        if (seen == Down) ++t.downStatuses[static_cast<int>(status)];
        if (seen == After && phase == After) {
          ++t.statuses[static_cast<int>(status)];
          if (status == 200) ++t.okAfter;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    });
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  phase = Down;
  ASSERT_TRUE(test_support::Cluster().Stop());
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  ASSERT_TRUE(test_support::Cluster().Start());
  // The servers try again within their back-off (at most 2 s); then every post must go through.
  std::this_thread::sleep_for(std::chrono::milliseconds(2500));
  phase = After;
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  stop = true;
  // The tallies have no lock; they may be read only once their threads have ended.
  for (auto& t : players) t.join();

  int downErrors = 0;
  for (int p = 0; p < kPlayers; ++p) {
    SCOPED_TRACE("player " + std::to_string(p));
    const Tally& t = tallies[static_cast<std::size_t>(p)];
    for (const auto& [status, count] : t.downStatuses) {
      // 200 is allowed because Down begins before the stop and lasts until 2.5 s after the start.
      EXPECT_TRUE(status == 200 || status == 503) << status << " x" << count;
      if (status != 200) downErrors += count;
    }
    // One other status breaks the match: 59 successes and one 503 give {200: 59, 503: 1}, not
    // {200: 59}.
    EXPECT_EQ(t.statuses, (std::map<int, int>{{200, t.okAfter}}));
    EXPECT_GT(t.okAfter, 10);
    const std::string me = json::parse(Fetch(LoginRequest(urls[1], "restart-player-" + std::to_string(p) + "-key")).body)
                               ["user"]["objectId"];
    const auto answer = Fetch(ServerRequest(urls[1], "GET", "/api/leaderboards/Coin/results?limit=1&around=" + me,
                                            nullptr, sessions[static_cast<std::size_t>(p)]));
    ASSERT_EQ(answer.status, 200);
    // A post that got an error may or may not have been stored, but the successful posts after the
    // restart carry higher scores and settle the value.
    EXPECT_EQ(json::parse(answer.body)["results"][0]["value"], t.acknowledged);
  }
  // Without this the test could pass with no request ever meeting the outage.
  EXPECT_GT(downErrors, 0);
}

}  // namespace
