// plovinar-server: the shared platform server (login, statistics, leaderboards).
//   plovinar-server [--host ADDRESS] [--port N] [--db FILE] [--cert FILE --key FILE]
// The database defaults to "plovinar-server.db" in the data folder.
// The client id and token come from the settings (file or PLOVINAR_CLIENT_ID /
// PLOVINAR_CLIENT_TOKEN); the server refuses to start without them. Without a certificate it
// speaks plain http, which the game accepts only on loopback.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/storage/Application.h"
#include "server/PlovinarServer.h"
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
  std::string db = engine::Application::PersistentDataPath() + "/plovinar-server.db";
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
  server::PlovinarServer s({db, settings.clientId, settings.clientToken, cert, key, {}});
  g_server = &s;
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  std::fprintf(stderr, "plovinar-server on %s:%d\n", host.c_str(), port);
  const bool ok = s.Listen(host, port);
  g_server = nullptr;
  return ok ? 0 : 1;
}
