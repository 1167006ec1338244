// plovinar-server in-process on loopback, spoken to by the HTTP platform client.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "server/PlovinarServer.h"
#include "services/Http.h"
#include "services/HttpPlatformSdk.h"
#include "services/Sqlite.h"
#include "support/ChildProcess.h"
#include "support/RawConnection.h"
#include "support/ServerRequests.h"
#include "support/TempFolder.h"

namespace {

using services::HttpPlatformSdk;
using services::PlatformError;

using test_support::kClientId;
using test_support::kClientToken;

using Clock = std::chrono::steady_clock;

class PlovinarServerTest : public ::testing::Test {
 protected:
  void SetUp() override { Restart({}); }
  void TearDown() override { server->Stop(); }

  // A server with these limits in place of the running one, on the same database.
  void Restart(const server::GuardedServer::Limits& limits) {
    if (server) server->Stop();
    server.reset();
    server = std::make_unique<server::PlovinarServer>(server::PlovinarServer::Config{
        dir / "server.db", kClientId, kClientToken, "", "",
        [this](const std::string& line) {
          std::lock_guard<std::mutex> lock(logMutex);
          log.push_back(line);
        },
        limits});
    port = server->Start("127.0.0.1", 0);
  }

  services::HttpRequest LoginRequest(const std::string& accountKey) const {
    return test_support::LoginRequest(Url(), accountKey);
  }

  // The log once it holds a line containing fragment (the server writes a request's line after
  // its answer has gone out), or as it is after 2 s.
  std::vector<std::string> LogWith(const std::string& fragment) {
    for (int i = 0; i < 400; ++i) {
      {
        std::lock_guard<std::mutex> lock(logMutex);
        for (const std::string& line : log)
          if (line.find(fragment) != std::string::npos) return log;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::lock_guard<std::mutex> lock(logMutex);
    return log;
  }

  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port); }
  std::unique_ptr<HttpPlatformSdk> Client(const std::string& name, const std::string& token = kClientToken) {
    services::HttpLimits limits;
    limits.timeoutMs = 2000;
    return std::make_unique<HttpPlatformSdk>(HttpPlatformSdk::Config{Url(), kClientId, token, dir / (name + ".json"), limits});
  }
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
  const auto noSession = services::HttpFetch(
      test_support::ServerRequest(Url(), "POST", "/api/statistics", {{"userId", bId}, {"statistics", {{"Coin", 1e9}}}}),
      {});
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
  const auto answer = nlohmann::json::parse(services::HttpFetch(LoginRequest("0123456789abcdef0123"), {}).body);
  const auto forged = test_support::ServerRequest(Url(), "POST", "/api/statistics",
                                                  {{"userId", bId}, {"statistics", {{"Coin", 1e9}}}},
                                                  answer["sessionToken"].get<std::string>());
  EXPECT_EQ(services::HttpFetch(forged, {}).status, 403);
  EXPECT_TRUE(b->GetResults("Coin", 10, false, {}).empty());
}

TEST_F(PlovinarServerTest, ResultLimitsAreBoundedAndAroundFollowsTheUser) {
  std::vector<std::unique_ptr<HttpPlatformSdk>> players;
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
  EXPECT_EQ(around[2].rank, 53);
}

TEST_F(PlovinarServerTest, NoSecretInAnyLogLine) {
  auto a = Client("a");
  a->Login();
  a->UpdateStatistics({{"Coin", 5}}, false);
  a->GetResults("Coin", 5, true, {"nickname", "avatar"});
  RefusalCode([&] { Client("a", "wrong-token-value-12345")->Login(); });
  const std::string session =
      nlohmann::json::parse(services::HttpFetch(LoginRequest("rawaccountkey0123456789"), {}).body)["sessionToken"];
  std::ifstream keyFile(dir / "a.json");
  const std::string key = nlohmann::json::parse(keyFile)["accountKey"];
  // The server writes a request's line after its answer has gone out.
  for (int i = 0; i < 200; ++i) {
    {
      std::lock_guard<std::mutex> lock(logMutex);
      if (log.size() >= 5u) break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  std::lock_guard<std::mutex> lock(logMutex);
  ASSERT_GE(log.size(), 5u);
  EXPECT_EQ(log.front(), "POST /api/login 200");
  for (const std::string& line : log) {
    SCOPED_TRACE(line);
    for (const std::string& secret : {kClientToken, std::string("wrong-token-value"), key, session,
                                      std::string("rawaccountkey")})
      EXPECT_EQ(line.find(secret), std::string::npos);
  }
}

// Eight racing first logins of each of ten new keys: every racer is answered with the key's one
// account, and every user row has its credential.
TEST_F(PlovinarServerTest, RacingFirstLoginsOfOneKeyGetOneAccount) {
  constexpr int kKeys = 10;
  constexpr int kRacers = 8;
  for (int k = 0; k < kKeys; ++k) {
    const std::string key = "racing-account-key-" + std::to_string(k);
    std::atomic<int> ready{0};
    std::vector<long> statuses(kRacers);
    std::vector<std::string> ids(kRacers);
    std::vector<std::thread> racers;
    for (int r = 0; r < kRacers; ++r)
      racers.emplace_back([&, r] {
        const services::HttpRequest login = LoginRequest(key);
        ++ready;
        while (ready < kRacers) std::this_thread::yield();
        const auto answer = services::HttpFetch(login, {});
        statuses[static_cast<std::size_t>(r)] = answer.status;
        const auto body = nlohmann::json::parse(answer.body, nullptr, false);
        if (answer.status == 200) ids[static_cast<std::size_t>(r)] = body["user"]["objectId"];
      });
    for (auto& t : racers) t.join();
    SCOPED_TRACE(key);
    EXPECT_EQ(statuses, std::vector<long>(kRacers, 200));
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 1u);
  }
  services::SqliteDb db(dir / "server.db");
  auto count = [&](const char* sql) {
    services::SqliteStatement st(db.Handle(), sql);
    st.Step();
    return st.Int(0);
  };
  EXPECT_EQ(count("SELECT count(*) FROM users"), kKeys);
  EXPECT_EQ(count("SELECT count(*) FROM credentials"), kKeys);
  EXPECT_EQ(count("SELECT count(*) FROM users WHERE object_id NOT IN (SELECT object_id FROM credentials)"), 0);
}

// A hundred clients from ten addresses each send their request one byte every 2 s: each holds
// its own connection only, and a player's login is answered at once.
TEST_F(PlovinarServerTest, ALoginIsAnsweredWhileAHundredClientsTrickle) {
  std::vector<std::unique_ptr<test_support::RawConnection>> slow;
  for (int i = 0; i < 100; ++i) {
    slow.push_back(std::make_unique<test_support::RawConnection>("127.0.0." + std::to_string(2 + i / 10), port));
    ASSERT_TRUE(slow.back()->Connected());
    slow.back()->Send("P");
  }
  std::atomic<bool> done{false};
  std::atomic<int> rounds{0};
  std::thread trickle([&] {
    for (const char c : std::string("OST /api/login HTTP/1.1\r\n")) {
      for (int wait = 0; wait < 20 && !done; ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(100));
      if (done) return;
      for (auto& connection : slow) connection->Send(std::string(1, c));
      ++rounds;
    }
  });
  while (rounds < 1) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const auto start = Clock::now();
  std::string id;
  EXPECT_NO_THROW(id = Client("player")->Login().objectId);
  const auto took = Clock::now() - start;
  done = true;
  trickle.join();
  EXPECT_FALSE(id.empty());
  EXPECT_LT(took, std::chrono::seconds(1));
}

TEST_F(PlovinarServerTest, ARequestThatTricklesPastItsDeadlineIsCutOff) {
  server::GuardedServer::Limits limits;
  limits.requestDeadline = std::chrono::milliseconds(1000);
  Restart(limits);
  test_support::RawConnection slow("127.0.0.2", port);
  const auto start = Clock::now();
  bool closed = false;
  // One byte every 200 ms: never idle long enough for a read time-out, but over the deadline.
  for (const char c : std::string("POST /api/login HTTP/1.1\r\nHost: x\r\n")) {
    slow.Send(std::string(1, c));
    slow.Receive(std::chrono::milliseconds(200), &closed);
    if (closed) break;
  }
  const auto took = Clock::now() - start;
  EXPECT_TRUE(closed);
  EXPECT_GE(took, std::chrono::milliseconds(900));
  EXPECT_LT(took, std::chrono::milliseconds(1800));
  // A request sent whole in time is answered.
  test_support::RawConnection quick("127.0.0.2", port);
  quick.Send("GET /api/none HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
  EXPECT_EQ(quick.Receive(std::chrono::seconds(2)).rfind("HTTP/1.1 404", 0), 0u);
}

TEST_F(PlovinarServerTest, ConnectionsPerAddressAreCapped) {
  server::GuardedServer::Limits limits;
  limits.maxPerAddress = 4;
  Restart(limits);
  std::vector<std::unique_ptr<test_support::RawConnection>> held;
  for (int i = 0; i < 4; ++i) {
    held.push_back(std::make_unique<test_support::RawConnection>("127.0.0.9", port));
    held.back()->Send("G");
  }
  bool closed = false;
  test_support::RawConnection over("127.0.0.9", port);
  EXPECT_EQ(over.Receive(std::chrono::seconds(2), &closed).rfind("HTTP/1.1 503", 0), 0u);
  EXPECT_TRUE(closed);
  EXPECT_NO_THROW(Client("player")->Login());  // another address is served
  // A connection that ends frees its place.
  held.pop_back();
  std::string answer;
  for (int attempt = 0; attempt < 20 && answer.rfind("HTTP/1.1 404", 0) != 0; ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    test_support::RawConnection again("127.0.0.9", port);
    again.Send("GET /api/none HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    answer = again.Receive(std::chrono::seconds(1));
  }
  EXPECT_EQ(answer.rfind("HTTP/1.1 404", 0), 0u) << answer;
}

TEST_F(PlovinarServerTest, APathCannotForgeALogLine) {
  test_support::RawConnection c("127.0.0.1", port);
  c.Send("GET /api/x%0D%0AError:%20forged%1B[2J HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
  c.Receive(std::chrono::seconds(2));
  const auto lines = LogWith("forged");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "GET /api/x\\x0d\\x0aError: forged\\x1b[2J 404"), lines.end());
  for (const std::string& line : lines) EXPECT_EQ(line.find_first_of("\r\n\x1b"), std::string::npos) << line;
}

// The program's start-up errors, each a message on stderr and exit status 1.
TEST_F(PlovinarServerTest, TheProgramSaysWhyItCannotStart) {
  ::setenv("PLOVINAR_CLIENT_ID", kClientId.c_str(), 1);
  ::setenv("PLOVINAR_CLIENT_TOKEN", kClientToken.c_str(), 1);
  dir.Put("junk.db", std::string(4096, 'x'));
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {"a database in a missing folder", {"--db", dir / "missing/server.db"}, "missing' does not exist"},
      {"a file that is not a database", {"--db", dir / "junk.db"}, "file is not a database"},
      {"a port in use", {"--db", dir / "other.db", "--port", std::to_string(port)}, "cannot listen on 127.0.0.1:"},
      {"an unreachable PostgreSQL database", {"--db", "postgresql:///plovinar?host=" + dir / "nothing"},
       "cannot reach the PostgreSQL database"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string output = dir / "output.txt";
    auto child = test_support::ChildProcess::Spawn(PLOVINAR_SERVER_PROGRAM, c.args, output);
    EXPECT_EQ(child.Wait(std::chrono::seconds(10)), 1);
    std::stringstream text;
    text << std::ifstream(output).rdbuf();
    EXPECT_NE(text.str().find(c.message), std::string::npos) << text.str();
  }
  // Listening beyond loopback without a certificate is allowed, with a warning.
  const std::string output = dir / "wide.txt";
  int freePort = 0;  // one the system gave and took back
  {
    server::PlovinarServer spare({dir / "spare.db", kClientId, kClientToken, "", "", [](const std::string&) {}});
    freePort = spare.Start("127.0.0.1", 0);
  }
  auto child = test_support::ChildProcess::Spawn(
      PLOVINAR_SERVER_PROGRAM, {"--host", "0.0.0.0", "--port", std::to_string(freePort), "--db", dir / "wide.db"}, output);
  std::string text;
  for (int i = 0; i < 500 && text.find("plovinar-server on") == std::string::npos; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::stringstream read;
    read << std::ifstream(output).rdbuf();
    text = read.str();
  }
  ::kill(child.pid, SIGTERM);
  EXPECT_EQ(child.Wait(std::chrono::seconds(10)), 0);
  EXPECT_NE(text.find("Warning: serving plain http on 0.0.0.0 beyond loopback"), std::string::npos) << text;
}

}  // namespace
