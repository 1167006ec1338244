// plovinar-server under 50 concurrent players, each a kept-alive connection from a loopback
// address of its own (as players come from addresses of their own): posts per second for 2 s of
// posting, then the median and 99th-percentile answer time of the score query around the player
// (limit 10, the nickname; 2 s of querying). Against one server on SQLite, one on PostgreSQL,
// and two servers on one PostgreSQL database (the players alternate between them). The board
// holds 1,000 other players. The PostgreSQL cluster is private, in a temporary folder.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/PlovinarServer.h"
#include "services/LeaderboardStore.h"
#include "support/PostgresCluster.h"
#include "support/RawConnection.h"
#include "support/ServerRequests.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kPlayers = 50;
constexpr int kBoard = 1000;
constexpr auto kPhase = std::chrono::seconds(2);

enum Setup { kSqlite, kPostgres, kTwoOnPostgres };

// The run's folder; others may pass (the cluster runs as the postgres user when we are root).
std::string Folder() {
  static const std::string folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "plovinar-serverbench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    std::filesystem::permissions(pattern, std::filesystem::perms::owner_all | std::filesystem::perms::group_exec |
                                              std::filesystem::perms::others_exec);
    return pattern;
  }();
  return folder;
}

std::unique_ptr<test_support::PostgresCluster>& ClusterSlot() {
  static std::unique_ptr<test_support::PostgresCluster> cluster;
  return cluster;
}

test_support::PostgresCluster& Cluster() {
  if (!ClusterSlot()) ClusterSlot() = std::make_unique<test_support::PostgresCluster>(Folder() + "/cluster");
  if (!ClusterSlot()->Error().empty()) std::abort();
  return *ClusterSlot();
}

struct Player {
  std::string address;
  int port = 0;
  std::unique_ptr<test_support::RawConnection> connection;
  std::string session;
  std::string id;

  // One exchange; a connection the server ended (it serves a bounded number of requests on
  // one) is opened again once, as an HTTP client does. The status, 0 on failure.
  int Call(const std::string& request, std::string& body) {
    for (int attempt = 0; attempt < 2; ++attempt) {
      if (!connection) connection = std::make_unique<test_support::RawConnection>(address, port);
      if (const int status = connection->Exchange(request, body)) return status;
      connection.reset();
    }
    return 0;
  }
};

// The servers of a setup and its logged-in players, made once per run of the program.
struct Deployment {
  std::vector<std::unique_ptr<server::PlovinarServer>> servers;
  std::vector<Player> players;

  explicit Deployment(Setup setup) {
    const std::string database =
        setup == kSqlite ? Folder() + "/bench.db" : Cluster().NewDatabase();
    {
      auto store = services::LeaderboardStore::Open(database);
      for (int i = 0; i < kBoard; ++i) {
        const std::string id = "board" + std::to_string(i);
        store->PutUser({id, {{"nickname", "n" + std::to_string(i)}}});
        store->Update(id, {{"Coin", i * 7.0}}, true);
      }
    }
    std::vector<int> ports;
    for (int s = 0; s < (setup == kTwoOnPostgres ? 2 : 1); ++s) {
      servers.push_back(std::make_unique<server::PlovinarServer>(server::PlovinarServer::Config{
          database, test_support::kClientId, test_support::kClientToken, "", "", [](const std::string&) {}}));
      ports.push_back(servers.back()->Start("127.0.0.1", 0));
    }
    for (int p = 0; p < kPlayers; ++p) {
      Player player;
      player.address = "127.0.1." + std::to_string(p + 1);
      player.port = ports[static_cast<std::size_t>(p) % ports.size()];
      std::string body;
      const std::string key = nlohmann::json{{"accountKey", "bench-player-key-" + std::to_string(p)}}.dump();
      if (player.Call(test_support::RequestText("POST", "/api/login", key, ""), body) != 200) std::abort();
      const auto answer = nlohmann::json::parse(body);
      player.session = answer["sessionToken"];
      player.id = answer["user"]["objectId"];
      players.push_back(std::move(player));
    }
  }
};

std::map<Setup, std::unique_ptr<Deployment>>& Deployments() {
  static std::map<Setup, std::unique_ptr<Deployment>> made;
  return made;
}

Deployment& Of(Setup setup) {
  auto& d = Deployments()[setup];
  if (!d) d = std::make_unique<Deployment>(setup);
  return *d;
}

// Each player runs exchange(player, n) for the phase; the answer times of the successful ones.
template <class F>
std::vector<double> Load(Deployment& d, F exchange, int& failures) {
  std::vector<std::vector<double>> times(kPlayers);
  std::atomic<int> failed{0};
  const auto end = Clock::now() + kPhase;
  std::vector<std::thread> threads;
  for (int p = 0; p < kPlayers; ++p)
    threads.emplace_back([&, p] {
      Player& player = d.players[static_cast<std::size_t>(p)];
      for (int n = 1; Clock::now() < end; ++n) {
        const auto start = Clock::now();
        if (exchange(player, n)) times[static_cast<std::size_t>(p)].push_back(
            std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        else ++failed;
      }
    });
  for (auto& t : threads) t.join();
  failures = failed;
  std::vector<double> all;
  for (const auto& t : times) all.insert(all.end(), t.begin(), t.end());
  return all;
}

void BM_Server(benchmark::State& state) {
  Deployment& d = Of(static_cast<Setup>(state.range(0)));
  for (auto _ : state) {
    int postFailures = 0;
    const auto posts = Load(
        d,
        [](Player& p, int n) {
          std::string body;
          const std::string stats = nlohmann::json{{"statistics", {{"Coin", 5000 + n}}}}.dump();
          return p.Call(test_support::RequestText("POST", "/api/statistics", stats, p.session), body) == 200;
        },
        postFailures);
    int queryFailures = 0;
    auto queries = Load(
        d,
        [](Player& p, int) {
          std::string body;
          const std::string path = "/api/leaderboards/Coin/results?limit=10&keys=nickname&around=" + p.id;
          return p.Call(test_support::RequestText("GET", path, "", p.session), body) == 200;
        },
        queryFailures);
    std::sort(queries.begin(), queries.end());
    if (queries.empty() || postFailures + queryFailures > 0) {
      state.SkipWithError("requests failed");
      return;
    }
    state.counters["posts_per_s"] = static_cast<double>(posts.size()) / std::chrono::duration<double>(kPhase).count();
    state.counters["query_p50_ms"] = queries[queries.size() / 2];
    state.counters["query_p99_ms"] = queries[queries.size() * 99 / 100];
  }
}

BENCHMARK(BM_Server)->Arg(kSqlite)->Arg(kPostgres)->Arg(kTwoOnPostgres)->ArgName("setup")->Iterations(1)
    ->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The servers first (their connections), then the cluster, then the folder.
  Deployments().clear();
  ClusterSlot().reset();
  std::error_code ec;
  std::filesystem::remove_all(Folder(), ec);
  return 0;
}
