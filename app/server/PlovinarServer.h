#pragma once
// PlovinarServer: the game's own platform server (login, sessions, statistics, leaderboards)
// over HTTP, with its data in SQLite. The protocol is the one HttpPlatformSdk speaks.
//
// Rules: every request must carry the configured client id and token (else 403); a login with an
// account key gives that account's user (made at its first login) and a new session token;
// statistics are written only for the session's own user (a request naming another user is
// refused with 403); result queries return at most 100 rows. Account keys and session tokens are
// stored only as SHA-256 digests. Log lines name the method, the path and the status, never a
// header or a body.
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace services {
class LeaderboardStore;
}
namespace httplib {
class Server;
}

namespace server {

class PlovinarServer {
 public:
  struct Config {
    std::string databasePath;
    std::string clientId;
    std::string clientToken;
    std::string certFile;  // with keyFile: serve https
    std::string keyFile;
    std::function<void(const std::string&)> log;  // one call per line; stderr when unset
  };

  explicit PlovinarServer(Config config);
  ~PlovinarServer();
  PlovinarServer(const PlovinarServer&) = delete;
  PlovinarServer& operator=(const PlovinarServer&) = delete;

  // Binds host:port (port 0: any free port) and serves on a thread of its own. Returns the bound
  // port; throws engine::IOError when it cannot bind.
  int Start(const std::string& host, int port);
  // Blocks serving on host:port until Stop (used by the program).
  bool Listen(const std::string& host, int port);
  void Stop();

 private:
  void Routes();
  void Line(const std::string& text) const;

  Config _config;
  std::unique_ptr<services::LeaderboardStore> _store;
  std::unique_ptr<httplib::Server> _http;
  std::thread _thread;
};

}  // namespace server
