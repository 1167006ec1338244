#pragma once
// PlovinarServer: the game's own platform server (login, sessions, statistics, leaderboards)
// over HTTP, with its data in a LeaderboardStore (a SQLite file, or a PostgreSQL database that
// several servers share: the server keeps no state of its own between requests). The protocol
// is the one HttpPlatformSdk speaks.
//
// Rules: every request must carry the configured client id and token (else 403); a login with an
// account key gives that account's user (made at its first login) and a new session token;
// statistics are written only for the session's own user (a request naming another user is
// refused with 403); result queries return at most 100 rows. Account keys and session tokens are
// stored only as SHA-256 digests. While the database cannot be reached requests are answered
// 503; any other failure is a 500 whose cause goes to the log, not to the client.
//
// Log lines name the method, the path (control characters escaped, so a client cannot forge a
// line) and the status, never a header or a body.
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "server/GuardedServer.h"

namespace services {
class LeaderboardStore;
}

namespace server {

class PlovinarServer {
 public:
  struct Config {
    std::string database;  // a SQLite file, or a postgresql:// address
    std::string clientId;
    std::string clientToken;
    std::string certFile;  // with keyFile: serve https
    std::string keyFile;
    std::function<void(const std::string&)> log;  // one call per line; stderr when unset
    GuardedServer::Limits limits = {};
  };

  // Reads the certificate and key, if any (throws engine::IOError naming the file at fault),
  // then opens the store (throws services::StoreError when it cannot).
  explicit PlovinarServer(Config config);
  ~PlovinarServer();
  PlovinarServer(const PlovinarServer&) = delete;
  PlovinarServer& operator=(const PlovinarServer&) = delete;

  // Binds host:port (port 0: any free port) and serves on a thread of its own. Returns the bound
  // port; throws engine::IOError when it cannot bind (the port is taken, the address not ours).
  int Start(const std::string& host, int port);
  // Binds, logs where it serves, and serves on the calling thread until Stop. False (after a
  // log line saying why) when it cannot bind.
  bool Listen(const std::string& host, int port);
  void Stop();

 private:
  void Routes();
  int Bind(const std::string& host, int port);
  void Line(const std::string& text) const;

  Config _config;
  std::unique_ptr<services::LeaderboardStore> _store;
  std::unique_ptr<GuardedServer> _http;
  std::thread _thread;
};

}  // namespace server
