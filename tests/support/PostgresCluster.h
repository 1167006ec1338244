#pragma once
// A private PostgreSQL cluster for tests: made with initdb in a folder of the build tree (of the
// system's temporary folder when the cluster's user cannot reach the build tree), served on a
// Unix socket in that folder (no network port), stopped and removed at the end. Run as the
// "postgres" system user when the tests run as root (the server refuses to run as root).
//
// A cluster left by a test program that died is stopped by a watchdog: a shell, started with
// the cluster, that waits for the program's end (the close of a pipe only the program holds)
// and then stops the server. Folders of programs no longer running are removed at the next start.
#include <string>
#include <vector>

namespace test_support {

class PostgresCluster {
 public:
  // folderBase: the folder's name without the process id that is added to it.
  explicit PostgresCluster(const std::string& folderBase);
  ~PostgresCluster();
  PostgresCluster(const PostgresCluster&) = delete;
  PostgresCluster& operator=(const PostgresCluster&) = delete;

  // Empty when the cluster runs; else what failed.
  const std::string& Error() const { return _error; }

  // A new empty database; returns its postgresql:// address.
  std::string NewDatabase();
  std::string Address(const std::string& database) const;

  // Stops (fast: open connections are ended) and starts the server, keeping the data.
  bool Stop();
  bool Start();

 private:
  // Runs a program of the PostgreSQL tools as the cluster's user; its exit status.
  int Run(const std::string& tool, const std::vector<std::string>& args) const;

  std::string _folder;
  std::string _data;
  int _port = 0;
  int _watchdog = -1;  // write end of the watchdog's pipe
  int _watchdogPid = -1;
  std::string _error;
};

}  // namespace test_support
