// plovinar-server: the shared platform server (login, statistics, leaderboards). The options
// and exit statuses are in ServerHelpText (server/ServerOptions.cpp).
#include <csignal>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/storage/Application.h"
#include "server/PlovinarServer.h"
#include "server/ServerOptions.h"
#include "services/Settings.h"
#include "services/SqlBackend.h"

namespace {
// Lets the signal handler, which takes no context argument, reach the server. It is null except
// around the Listen call, and the server itself is owned by main.
server::PlovinarServer* g_server = nullptr;
void OnSignal(int) {
  if (g_server) g_server->Stop();
}
}  // namespace

// Runs the server from start to exit status: parse the options, load the settings, settle the
// database, check the credentials, build the server, then listen. A failing step returns at once
// with its own status, so the order decides what is reported when several things are wrong.
int main(int argc, char** argv) {
  server::ServerOptions options;
  try {
    options = server::ParseServerOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const app::OptionsError& e) {
    return app::ReportOptionsError("plovinar-server", e);
  }
  if (options.help) {
    std::cout << server::ServerHelpText();
    return 0;
  }
  const services::Settings settings = services::Settings::Load();
  // The command line wins over the setting; the data folder is looked up just when both are empty,
  // so a missing folder does not matter to someone who names a database.
  std::string db = options.db.empty() ? settings.serverDatabase : options.db;
  if (db.empty()) {
    try {
      db = engine::Application::PersistentDataPath() + "/plovinar-server.db";
    } catch (const engine::IOError& e) {
      std::fprintf(stderr, "plovinar-server: %s, or give --db FILE\n", e.what());
      return app::kExitNoDataFolder;
    }
  }
  // The first empty credential ends the program, so with both missing the message names clientId.
  for (const auto& [value, name] : {std::pair{settings.clientId, "clientId"}, std::pair{settings.clientToken, "clientToken"}})
    if (value.empty()) {
      std::fprintf(stderr, "Setting %s is missing\n", name);
      return app::kExitCannotStart;
    }
  std::unique_ptr<server::PlovinarServer> made;
  try {
    made = std::make_unique<server::PlovinarServer>(
        server::PlovinarServer::Config{db, settings.clientId, settings.clientToken, options.cert, options.key, {}});
  } catch (const services::StoreError& e) {
    std::fprintf(stderr, "plovinar-server: cannot open the database: %s\n", e.what());
    return app::kExitCannotStart;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "plovinar-server: %s\n", e.what());
    return app::kExitCannotStart;
  }
  server::PlovinarServer& s = *made;
  // Set before the handlers are installed, so a signal that arrives right after finds the server.
  g_server = &s;
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  const bool ok = s.Listen(options.host, options.port);
  // Cleared before made is destroyed on return, so a late signal finds null and does nothing.
  g_server = nullptr;
  return ok ? 0 : app::kExitCannotStart;
}
