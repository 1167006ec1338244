// plovinar-server: the shared platform server (login, statistics, leaderboards).
//   plovinar-server [--host ADDRESS] [--port N] [--db FILE|postgresql://...] [--cert FILE --key FILE]
// The database is a SQLite file or a postgresql:// address; without --db it is the setting
// serverDatabase (PLOVINAR_SERVER_DB), else "plovinar-server.db" in the data folder. Exit status
// 0 after SIGINT or SIGTERM, 1 when it cannot start (no client credentials, a database that
// cannot be opened, a port that cannot be bound), 2 for a bad command line.
// The client id and token come from the settings (file or PLOVINAR_CLIENT_ID /
// PLOVINAR_CLIENT_TOKEN); the server refuses to start without them. Without a certificate it
// speaks plain http, which the game accepts only on loopback.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/storage/Application.h"
#include "server/PlovinarServer.h"
#include "services/SqlBackend.h"
#include "services/Settings.h"

namespace {
server::PlovinarServer* g_server = nullptr;
void OnSignal(int) {
  if (g_server) g_server->Stop();
}
}  // namespace

int main(int argc, char** argv) {
  std::string host = "127.0.0.1";
  int port = 8787;
  std::string db;
  std::string cert;
  std::string key;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto next = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "missing value after %s\n", a.c_str());
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--host") host = next();
    else if (a == "--port") port = std::atoi(next().c_str());
    else if (a == "--db") db = next();
    else if (a == "--cert") cert = next();
    else if (a == "--key") key = next();
    else {
      std::fprintf(stderr, "usage: plovinar-server [--host ADDRESS] [--port N] [--db FILE] [--cert FILE --key FILE]\n");
      return 2;
    }
  }
  const services::Settings settings = services::Settings::Load();
  for (const auto& [value, name] : {std::pair{settings.clientId, "clientId"}, std::pair{settings.clientToken, "clientToken"}})
    if (value.empty()) {
      std::fprintf(stderr, "Setting %s is missing\n", name);
      return 1;
    }
  if (db.empty()) db = settings.serverDatabase;
  if (db.empty()) db = engine::Application::PersistentDataPath() + "/plovinar-server.db";
  std::unique_ptr<server::PlovinarServer> made;
  try {
    made = std::make_unique<server::PlovinarServer>(
        server::PlovinarServer::Config{db, settings.clientId, settings.clientToken, cert, key, {}});
  } catch (const services::StoreError& e) {
    std::fprintf(stderr, "plovinar-server: cannot open the database: %s\n", e.what());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "plovinar-server: %s\n", e.what());
    return 1;
  }
  server::PlovinarServer& s = *made;
  g_server = &s;
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  const bool ok = s.Listen(host, port);
  g_server = nullptr;
  return ok ? 0 : 1;
}
