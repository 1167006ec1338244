// plovinar-server in-process on loopback, over http and https, spoken to by the HTTP platform
// client and by raw connections.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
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
#include "support/Tls.h"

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

  // A server with these limits in place of the running one, on the same database; with https,
  // serving TLS with the fixture's certificate (made at the first such start).
  void Restart(const server::GuardedServer::Limits& limits, bool https = false) {
    if (server) server->Stop();
    server.reset();
    if (https && certificate.certFile.empty()) certificate = test_support::MakeTestCertificate(dir.Path(), "server");
    tls = https;
    server = std::make_unique<server::PlovinarServer>(server::PlovinarServer::Config{
        dir / "server.db", kClientId, kClientToken, https ? certificate.certFile : "", https ? certificate.keyFile : "",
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

  // The request over https, trusting the fixture's certificate.
  services::HttpResponse Trusting(const services::HttpRequest& request) const {
    return test_support::FetchTrusting(request, certificate.certFile);
  }

  std::string Url() const { return (tls ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(port); }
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
  bool tls = false;
  test_support::TestCertificate certificate;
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
  // Each held connection is answered once (and kept alive), so that all four are counted before
  // the fifth comes: connections are admitted in the order their threads run, not that of accept.
  std::vector<std::unique_ptr<test_support::RawConnection>> held;
  for (int i = 0; i < 4; ++i) {
    held.push_back(std::make_unique<test_support::RawConnection>("127.0.0.9", port));
    std::string body;
    ASSERT_EQ(held.back()->Exchange("GET /api/none HTTP/1.1\r\nHost: x\r\n\r\n", body), 404);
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

// Over https the game's transfer rules hold. With the server's certificate trusted, a login, a
// score post and the leaderboard go through under both of the certificate's names. The server
// is refused by a client that trusts another certificate, or only the system's (as the game's
// client does), and when its trusted certificate is for another name.
TEST_F(PlovinarServerTest, HttpsServesTheClientsThatTrustItsCertificate) {
  Restart({}, true);
  for (const std::string host : {"127.0.0.1", "localhost"}) {
    SCOPED_TRACE(host);
    const std::string url = "https://" + host + ":" + std::to_string(port);
    const auto login = Trusting(test_support::LoginRequest(url, "https-account-key-" + host));
    ASSERT_EQ(login.status, 200) << login.body;
    const auto answer = nlohmann::json::parse(login.body);
    const std::string me = answer["user"]["objectId"];
    const std::string session = answer["sessionToken"];
    const auto post = Trusting(test_support::ServerRequest(url, "POST", "/api/statistics",
                                                           {{"userId", me}, {"statistics", {{"Coin", 42}}}}, session));
    EXPECT_EQ(post.status, 200) << post.body;
    const auto results =
        Trusting(test_support::ServerRequest(url, "GET", "/api/leaderboards/Coin/results?limit=10", nullptr, session));
    ASSERT_EQ(results.status, 200) << results.body;
    bool listed = false;
    const auto rows = nlohmann::json::parse(results.body);
    for (const auto& row : rows["results"])
      listed = listed || (row["user"]["objectId"] == me && row["value"] == 42);
    EXPECT_TRUE(listed) << results.body;
  }
  const auto other = test_support::MakeTestCertificate(dir.Path(), "other");
  EXPECT_THROW(test_support::FetchTrusting(LoginRequest("https-account-key-other"), other.certFile),
               services::HttpError);
  try {
    Client("player")->Login();
    ADD_FAILURE() << "the game's client accepted a certificate that its system does not trust";
  } catch (const services::HttpError& e) {
    EXPECT_NE(std::string(e.what()).find("certificate"), std::string::npos) << e.what();
  }
  certificate = test_support::MakeTestCertificate(dir.Path(), "elsewhere", "DNS:elsewhere.test");
  Restart({}, true);
  EXPECT_THROW(Trusting(LoginRequest("https-account-key-other")), services::HttpError);
}

// Plain http to the https port is no request: the connection is closed at once without an
// answer, the game's client fails at once (no time-out), and https is served on.
TEST_F(PlovinarServerTest, PlainHttpToTheHttpsPortIsClosedWithoutAnAnswer) {
  Restart({}, true);
  const std::string plainUrl = "http://127.0.0.1:" + std::to_string(port);
  auto start = Clock::now();
  test_support::RawConnection plain("127.0.0.3", port);
  plain.Send(test_support::RequestText("POST", "/api/login", R"({"accountKey":"plain-http-account-key"})"));
  bool closed = false;
  const std::string got = plain.Receive(std::chrono::seconds(3), &closed);
  EXPECT_TRUE(closed);
  EXPECT_EQ(got.find("HTTP/"), std::string::npos) << got;
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(1));
  start = Clock::now();
  services::HttpLimits limits;
  limits.timeoutMs = 3000;
  try {
    services::HttpFetch(test_support::LoginRequest(plainUrl, "plain-http-account-key"), limits);
    ADD_FAILURE() << "plain http to the https port was answered";
  } catch (const services::HttpError& e) {
    EXPECT_NE(e.kind(), services::HttpError::Kind::TimedOut) << e.what();
  }
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(1));
  EXPECT_EQ(Trusting(LoginRequest("https-account-key-after")).status, 200);
}

// A hundred clients from ten addresses open a connection and never finish the TLS handshake:
// half send nothing, half trickle the start of a ClientHello a byte every 100 ms. Each holds
// only its own connection, an https login is answered at once, and every one is cut off at the
// deadline.
TEST_F(PlovinarServerTest, StalledHandshakesAreCutOffAndHoldNoLogin) {
  server::GuardedServer::Limits limits;
  limits.requestDeadline = std::chrono::milliseconds(1500);
  Restart(limits, true);
  // A TLS record of 256 bytes holding a ClientHello: its headers and random.
  const std::string hello =
      std::string("\x16\x03\x01\x01\x00\x01\x00\x00\xfc\x03\x03", 11) + std::string(32, '\x2a');
  const auto start = Clock::now();
  std::vector<std::unique_ptr<test_support::RawConnection>> stalled;
  for (int i = 0; i < 100; ++i) {
    stalled.push_back(std::make_unique<test_support::RawConnection>("127.0.0." + std::to_string(2 + i / 10), port));
    ASSERT_TRUE(stalled.back()->Connected());
  }
  std::atomic<bool> done{false};
  std::atomic<int> sent{0};
  std::thread trickle([&] {
    for (const char c : hello) {
      for (std::size_t i = 1; i < stalled.size(); i += 2) stalled[i]->Send(std::string(1, c));
      ++sent;
      for (int wait = 0; wait < 10 && !done; ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (done) return;
    }
  });
  while (sent < 2) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const auto loginStart = Clock::now();
  long status = 0;
  EXPECT_NO_THROW(status = Trusting(LoginRequest("https-account-key-stalled")).status);
  EXPECT_EQ(status, 200);
  EXPECT_LT(Clock::now() - loginStart, std::chrono::seconds(1));
  Clock::duration firstClose{};
  int closedCount = 0;
  for (auto& connection : stalled) {
    bool closed = false;
    const auto left = start + std::chrono::milliseconds(3500) - Clock::now();
    connection->Receive(std::max(std::chrono::duration_cast<std::chrono::milliseconds>(left), {}), &closed);
    if (closed && closedCount++ == 0) firstClose = Clock::now() - start;
  }
  done = true;
  trickle.join();
  EXPECT_EQ(closedCount, 100);
  EXPECT_GE(firstClose, std::chrono::milliseconds(1400));
}

// Clients that send a login and go before its answer (without a TLS close) cost the server
// nothing, even where SIGPIPE is not ignored (the HTTP library ignores it process-wide when it
// makes a server; the server must not depend on that). Requests sent together over one
// connection are answered in turn.
TEST_F(PlovinarServerTest, HttpsOutlivesClientsThatLeaveAndAnswersPipelinedRequests) {
  Restart({}, true);
  struct DefaultSigpipe {
    void (*old)(int) = std::signal(SIGPIPE, SIG_DFL);
    ~DefaultSigpipe() { std::signal(SIGPIPE, old); }
  } sigpipe;
  const std::string login = test_support::RequestText("POST", "/api/login", R"({"accountKey":"leaving-account-key"})");
  constexpr int kLeaving = 20;
  for (int i = 0; i < kLeaving; ++i) {
    // From addresses of their own: the server may still hold some of them when more come.
    test_support::TlsConnection leaving("127.0.1." + std::to_string(i + 1), port);
    ASSERT_TRUE(leaving.Ready());
    EXPECT_TRUE(leaving.Send(login));
  }
  // The server logs a request after writing its answer (here, to a client that has gone).
  for (int i = 0; i < 400; ++i) {
    {
      std::lock_guard<std::mutex> lock(logMutex);
      if (std::count(log.begin(), log.end(), "POST /api/login 200") == kLeaving) break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  test_support::TlsConnection pipelined("127.0.0.5", port);
  ASSERT_TRUE(pipelined.Ready());
  const auto start = Clock::now();
  pipelined.Send(login + test_support::RequestText("GET", "/api/none") +
                 "GET /api/none HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
  bool closed = false;
  const std::string answers = pipelined.Receive(std::chrono::seconds(3), &closed);
  EXPECT_TRUE(closed);
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(1));
  EXPECT_EQ(answers.rfind("HTTP/1.1 200", 0), 0u) << answers;
  const std::size_t second = answers.find("HTTP/1.1 404");
  EXPECT_NE(second, std::string::npos) << answers;
  EXPECT_NE(answers.find("HTTP/1.1 404", second + 1), std::string::npos) << answers;
  EXPECT_EQ(Trusting(LoginRequest("leaving-account-key")).status, 200);
}

// The program's start-up errors, each a message on stderr and exit status 1.
TEST_F(PlovinarServerTest, TheProgramSaysWhyItCannotStart) {
  ::setenv("PLOVINAR_CLIENT_ID", kClientId.c_str(), 1);
  ::setenv("PLOVINAR_CLIENT_TOKEN", kClientToken.c_str(), 1);
  dir.Put("junk.db", std::string(4096, 'x'));
  const auto mine = test_support::MakeTestCertificate(dir.Path(), "mine");
  const auto other = test_support::MakeTestCertificate(dir.Path(), "other");
  // On the fixture's port: a certificate taken by mistake would fail later, with another message.
  const auto https = [&](const std::string& cert, const std::string& key) {
    return std::vector<std::string>{"--db", dir / "tls.db", "--port", std::to_string(port),
                                    "--cert", cert, "--key", key};
  };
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
      {"a missing certificate", https(dir / "none.pem", mine.keyFile),
       "cannot read the certificate '" + dir / "none.pem" + "': No such file or directory"},
      {"a certificate that is not PEM", https(dir / "junk.db", mine.keyFile),
       "cannot read the certificate '" + dir / "junk.db" + "': it is not a PEM certificate"},
      {"a missing key", https(mine.certFile, dir / "none.key"),
       "cannot read the key '" + dir / "none.key" + "': No such file or directory"},
      {"the key of another certificate", https(mine.certFile, other.keyFile),
       "the key '" + other.keyFile + "' does not belong to the certificate '" + mine.certFile + "'"},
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
  EXPECT_FALSE(std::filesystem::exists(dir / "tls.db"));  // the certificate is read before the database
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
