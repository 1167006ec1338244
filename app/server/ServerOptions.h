#pragma once
// The command line of plovinar-server, read with the option reader that plovinar uses.
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace server {

struct ServerOptions {
  bool help = false;
  std::string host = "127.0.0.1";
  int port = 8787;
  // A SQLite file or a postgresql:// address. Empty: the setting serverDatabase, else
  // "plovinar-server.db" in the data folder.
  std::string db;
  // Both or neither: serve https with this certificate and key.
  std::string cert;
  std::string key;
};

// Parses the arguments after the program name. Throws app::OptionsError for unknown options,
// missing or malformed values (a port outside 1..65535) and a certificate without its key.
ServerOptions ParseServerOptions(const std::vector<std::string>& args);

// The --help text.
std::string ServerHelpText();

}  // namespace server
