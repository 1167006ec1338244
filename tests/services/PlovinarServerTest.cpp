// plovinar-server in-process on loopback, spoken to by the HTTP platform client.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/PlovinarServer.h"
#include "services/Http.h"
#include "services/HttpPlatformSdk.h"
#include "support/TempFolder.h"

namespace {

using services::HttpPlatformSdk;
using services::PlatformError;

// Starts a fresh PlovinarServer on loopback for each test and speaks to it through
// HttpPlatformSdk, or with raw requests where a test needs headers or a body the client would not
// send. Requests carry the client id and token; login answers with a session token, and writing
// statistics needs that session as well. The server reports its requests through a callback that
// fills log, which the test thread also reads, so both sides take logMutex.
const std::string kClientId = "abcdefghij01234567";
const std::string kClientToken = "Tk40letters0000000000000000000000000000x";

class PlovinarServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server = std::make_unique<server::PlovinarServer>(server::PlovinarServer::Config{
        dir / "server.db", kClientId, kClientToken, "", "", [this](const std::string& line) {
          std::lock_guard<std::mutex> lock(logMutex);
          log.push_back(line);
        }});
    // Port 0 lets the system pick a free port, and Start returns the one chosen; Url builds on it,
    // so clients can only be made after this.
    port = server->Start("127.0.0.1", 0);
  }
  // Stops the server while log and logMutex still exist. Both are declared after server and
  // therefore destroyed before it, so a callback running during destruction could touch dead
  // members.
  void TearDown() override { server->Stop(); }

  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port); }
  // The name selects the file that keeps the account key, so reusing a name means the same user
  // and a new name a new one. The time limit keeps an unanswered call from holding up the test.
  std::unique_ptr<HttpPlatformSdk> Client(const std::string& name, const std::string& token = kClientToken) {
    services::HttpLimits limits;
    limits.timeoutMs = 2000;
    return std::make_unique<HttpPlatformSdk>(HttpPlatformSdk::Config{Url(), kClientId, token, dir / (name + ".json"), limits});
  }
  // Gives 0 when the call goes through, which matches none of the expected codes. Only
  // PlatformError is caught; another exception escapes and fails the test.
  int RefusalCode(const std::function<void()>& call) {
    try {
      call();
    } catch (const PlatformError& e) {
      return e.code();
    }
    return 0;
  }

  test_support::TempFolder dir;
  std::unique_ptr<server::PlovinarServer> server;
  int port = 0;
  std::mutex logMutex;
  std::vector<std::string> log;
};

TEST_F(PlovinarServerTest, LoginKeepsTheAccountAndWrongClientCredentialsAreRefused) {
  auto a = Client("a");
  const auto user = a->Login();
  EXPECT_EQ(Client("a")->Login().objectId, user.objectId);  // same account key, same user
  EXPECT_NE(Client("b")->Login().objectId, user.objectId);
  EXPECT_TRUE(user.fields["nickname"].is_string());
  // The right token with one character added, so comparing just its beginning would not be enough
  // to refuse it.
  EXPECT_EQ(RefusalCode([&] { Client("a", kClientToken + "y")->Login(); }), 403);
  EXPECT_EQ(RefusalCode([&] { Client("a", "")->Login(); }), 403);
  EXPECT_EQ(RefusalCode([&] { Client("c")->UpdateStatistics({{"Coin", 1}}, false); }), 401);  // no session
}

TEST_F(PlovinarServerTest, StatisticsNeedASessionAndRanksStartAtZero) {
  auto a = Client("a");
  auto b = Client("b");
  a->Login();
  const std::string bId = b->Login().objectId;
  a->UpdateStatistics({{"Coin", 30}}, false);
  b->UpdateStatistics({{"Coin", 20}}, false);
  // a's session naming b's user.
  services::HttpRequest forged;
  forged.method = "POST";
  forged.url = Url() + "/api/statistics";
  forged.contentType = "application/json";
  forged.body = nlohmann::json{{"userId", bId}, {"statistics", {{"Coin", 1e9}}}}.dump();
  forged.headers = {{"X-Client-Id", kClientId}, {"X-Client-Token", kClientToken}};
  // The headers hold the client credentials but no Authorization, hence 401. The value 20 read for
  // b below shows that the 1e9 was not stored.
  const auto noSession = services::HttpFetch(forged, {});
  EXPECT_EQ(noSession.status, 401);
  const auto rows = a->GetResults("Coin", 10, false, {"nickname"});
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].rank, 0);
  EXPECT_EQ(rows[0].value, 30);
  EXPECT_EQ(rows[1].user.objectId, bId);
  EXPECT_EQ(rows[1].value, 20);
}

TEST_F(PlovinarServerTest, AnotherUsersUpdateIsRefused) {
  auto a = Client("a");
  auto b = Client("b");
  a->Login();
  const std::string bId = b->Login().objectId;
  // Log a in through a raw request to get a session token of a.
  services::HttpRequest login;
  login.method = "POST";
  login.url = Url() + "/api/login";
  login.contentType = "application/json";
  login.headers = {{"X-Client-Id", kClientId}, {"X-Client-Token", kClientToken}};
  login.body = R"({"accountKey":"0123456789abcdef0123"})";
  const auto answer = nlohmann::json::parse(services::HttpFetch(login, {}).body);
  services::HttpRequest forged = login;
  forged.url = Url() + "/api/statistics";
  // A session token gets the request past the 401 for a missing session; the 403 then comes from
  // userId naming b, who is not the session's user.
  forged.headers.emplace_back("Authorization", "Bearer " + answer["sessionToken"].get<std::string>());
  forged.body = nlohmann::json{{"userId", bId}, {"statistics", {{"Coin", 1e9}}}}.dump();
  EXPECT_EQ(services::HttpFetch(forged, {}).status, 403);
  // No update has succeeded in this test, so a single row here would mean the refused one was
  // written.
  EXPECT_TRUE(b->GetResults("Coin", 10, false, {}).empty());
}

TEST_F(PlovinarServerTest, ResultLimitsAreBoundedAndAroundFollowsTheUser) {
  std::vector<std::unique_ptr<HttpPlatformSdk>> players;
  // Scores run from 0 to 103. There are 104 players because the board must hold more than the 100
  // rows a request can return, or the cap would not show.
  for (int i = 0; i < 104; ++i) {
    players.push_back(Client("p" + std::to_string(i)));
    players.back()->Login();
    players.back()->UpdateStatistics({{"Coin", static_cast<double>(i)}}, true);
  }
  EXPECT_EQ(players[0]->GetResults("Coin", 100000, false, {}).size(), 100u);
  EXPECT_TRUE(players[0]->GetResults("Coin", -5, false, {}).empty());
  const auto around = players[50]->GetResults("Coin", 5, true, {});
  ASSERT_EQ(around.size(), 5u);
  EXPECT_EQ(around[2].value, 50);
  // Players 51 to 103 score higher, 53 in all, so the player with 50 has rank 53 counting from 0,
  // and sits at index 2, the middle of five rows.
  EXPECT_EQ(around[2].rank, 53);
}

TEST_F(PlovinarServerTest, NoSecretInAnyLogLine) {
  auto a = Client("a");
  a->Login();
  a->UpdateStatistics({{"Coin", 5}}, false);
  a->GetResults("Coin", 5, true, {"nickname", "avatar"});
  // The code is ignored: the call is made so that a refused login also leaves a log line.
  RefusalCode([&] { Client("a", "wrong-token-value-12345")->Login(); });
  services::HttpRequest login;
  login.method = "POST";
  login.url = Url() + "/api/login";
  login.contentType = "application/json";
  login.headers = {{"X-Client-Id", kClientId}, {"X-Client-Token", kClientToken}};
  login.body = R"({"accountKey":"rawaccountkey0123456789"})";
  const std::string session = nlohmann::json::parse(services::HttpFetch(login, {}).body)["sessionToken"];
  std::ifstream keyFile(dir / "a.json");
  const std::string key = nlohmann::json::parse(keyFile)["accountKey"];
  // The server writes a request's line after its answer has gone out.
  for (int i = 0; i < 200; ++i) {
    {
      // The lock is released before the sleep; held through it, the callback could not append the
      // line being waited for. The wait gives up after 200 rounds of 5 ms, about a second.
      std::lock_guard<std::mutex> lock(logMutex);
      if (log.size() >= 5u) break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  std::lock_guard<std::mutex> lock(logMutex);
  // Five requests were made: login, update, results, the refused login and the raw login.
  ASSERT_GE(log.size(), 5u);
  EXPECT_EQ(log.front(), "POST /api/login 200");
  for (const std::string& line : log) {
    SCOPED_TRACE(line);
    // Two of the values are searched by their leading part, so a line that cut them short is still
    // caught.
    for (const std::string& secret : {kClientToken, std::string("wrong-token-value"), key, session,
                                      std::string("rawaccountkey")})
      EXPECT_EQ(line.find(secret), std::string::npos);
  }
}

}  // namespace
