// The command line of plovinar-server, run as the executable: help, option errors and the
// statuses it exits with before it serves anything.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/TempFolder.h"

namespace {

TEST(ServerCommandLine, HelpOptionErrorsAndTheirExitStatuses) {
  test_support::TempFolder dir;
  const std::string usage = "\nTry 'plovinar-server --help'.";
  const struct {
    std::vector<std::string> args;
    int status;
    std::string output;
    std::vector<std::string> unset;
  } cases[] = {
      {{"--help"}, 0, "Usage: plovinar-server [options]", {}},
      {{"--verbose"}, 2, "plovinar-server: unknown option '--verbose'" + usage, {}},
      {{"--port", "abc"}, 2, "plovinar-server: --port: not a number: 'abc'" + usage, {}},
      {{"--port", "0"}, 2, "plovinar-server: --port: must be a whole number from 1 to 65535" + usage, {}},
      {{"--port=65536"}, 2, "--port: must be a whole number from 1 to 65535", {}},
      {{"--port", "-80"}, 2, "--port: must be a whole number from 1 to 65535", {}},
      {{"--port", "80x"}, 2, "--port: not a number: '80x'", {}},
      {{"--port"}, 2, "--port: needs a value", {}},
      {{"--help=yes"}, 2, "--help: takes no value", {}},
      {{"--db="}, 2, "--db: needs a file", {}},
      {{"--cert", dir / "c.pem"}, 2, "--cert and --key: give both or neither", {}},
      // No data folder for the default database: it says what to set.
      {{"--port", "8788"}, 4, "no folder for the saves: set HOME, or XDG_DATA_HOME or PLOVINAR_DATA_DIR to an absolute folder, or give --db FILE",
       {"HOME", "XDG_DATA_HOME", "PLOVINAR_DATA_DIR"}},
      // A good command line gets as far as the settings.
      {{"--port", "65535", "--db", dir / "s.db"}, 1, "Setting clientId is missing", {"PLOVINAR_CLIENT_ID", "PLOVINAR_CLIENT_TOKEN"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : ""));
    test_support::ChildProcess child = test_support::ChildProcess::Spawn(PLOVINAR_SERVER, c.args, dir / "out.txt", c.unset);
    EXPECT_EQ(child.Wait(std::chrono::seconds(5)), c.status);
    EXPECT_NE(dir.Read("out.txt").find(c.output), std::string::npos) << dir.Read("out.txt");
  }
}

}  // namespace
