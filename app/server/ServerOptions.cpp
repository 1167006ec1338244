/*
 * Turns the server's argument list into a ServerOptions and supplies the matching help text.
 * ParseServerOptions walks the arguments with app::CommandLine, overwriting the struct's defaults
 * as options turn up, and checks the certificate pair once the walk is over. Bad input leaves as
 * app::OptionsError, which main turns into an exit status. An empty db is passed on as it is,
 * because main picks the default database.
 */
#include "server/ServerOptions.h"

namespace server {

ServerOptions ParseServerOptions(const std::vector<std::string>& args) {
  ServerOptions o;
  app::CommandLine line(args);
  while (line.Next()) {
    const std::string& name = line.Name();
    if (name == "--help" || name == "-h") {
      // Parsing goes on after this, so a bad option later in the line is still reported instead of
      // the help.
      line.Flag();
      o.help = true;
    } else if (name == "--host") {
      o.host = line.Value();
      if (o.host.empty()) line.Fail("needs an address");
    } else if (name == "--port") {
      // The bounds are checked before the cast, so the value fits an int; 0 is refused.
      o.port = static_cast<int>(line.WholeNumber(1, 65535, "a whole number from 1 to 65535"));
    } else if (name == "--db") {
      o.db = line.Value();
      if (o.db.empty()) line.Fail("needs a file or a postgresql:// address");
    } else if (name == "--cert") {
      o.cert = line.Value();
      if (o.cert.empty()) line.Fail("needs a file");
    } else if (name == "--key") {
      o.key = line.Value();
      if (o.key.empty()) line.Fail("needs a file");
    } else {
      line.Unknown();
    }
  }
  // Tested after the loop so that the two options may come in either order. With just --cert
  // given, false != true throws; with both or neither the two sides are equal and parsing
  // succeeds.
  if (o.cert.empty() != o.key.empty()) throw app::OptionsError("--cert and --key: give both or neither");
  return o;
}

// The defaults and exit statuses are written out by hand here, so a change to ServerOptions or to
// the returns in main has to be repeated in this text.
std::string ServerHelpText() {
  return R"(Usage: plovinar-server [options]

The shared platform server of the game (login, statistics, leaderboards) over HTTP.

Options:
  --host ADDRESS     the address to listen on (default 127.0.0.1)
  --port N           the port, 1 to 65535 (default 8787)
  --db DATABASE      a SQLite file, or a postgresql:// address (default: the setting
                     serverDatabase, PLOVINAR_SERVER_DB, else plovinar-server.db in the
                     data folder: $PLOVINAR_DATA_DIR, else $XDG_DATA_HOME/plovinar, else
                     ~/.local/share/plovinar)
  --cert FILE        with --key: serve https with this certificate (PEM)
  --key FILE         the certificate's private key (PEM)
  --help             this text

The client id and token come from the settings file (settings.json in $PLOVINAR_CONFIG_DIR,
else $XDG_CONFIG_HOME/plovinar, else ~/.config/plovinar) or from PLOVINAR_CLIENT_ID and
PLOVINAR_CLIENT_TOKEN; the server does not start without them. Without a certificate it speaks
plain http, which the game accepts only on loopback. SIGINT and SIGTERM stop it.

Exit status: 0 after a stop by signal, 1 when it cannot start (no client credentials, a
certificate or key that cannot be read or do not belong together, a database that cannot be
opened, a port that cannot be bound), 2 for a bad command line, 4 when no data folder can be
found for the default database.
)";
}

}  // namespace server
