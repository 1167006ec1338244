#include "support/PostgresCluster.h"

#include <fcntl.h>
#include <grp.h>
#include <libpq-fe.h>
#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>

namespace test_support {
namespace {

namespace fs = std::filesystem;

// The user the server runs as: the "postgres" system user when we are root, else ourselves.
struct Account {
  bool change = false;
  uid_t uid = 0;
  gid_t gid = 0;
};

Account ClusterAccount() {
  Account a;
  if (::geteuid() != 0) return a;
  if (const passwd* pw = ::getpwnam("postgres")) {
    a.change = true;
    a.uid = pw->pw_uid;
    a.gid = pw->pw_gid;
  }
  return a;
}

// Starts argv as the cluster's account in folder, its output appended to log, stdin from
// stdinFd (or /dev/null). Everything is made before fork; the child only switches user and execs.
pid_t Spawn(const std::vector<std::string>& args, const std::string& folder, const std::string& log, int stdinFd) {
  const Account account = ClusterAccount();
  std::vector<char*> argv;
  std::vector<std::string> copy = args;
  for (auto& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  const int in = stdinFd >= 0 ? stdinFd : ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (out >= 0 && account.change && ::fchown(out, account.uid, account.gid) != 0) {
    // The log stays root's; the tools write to it through the descriptor all the same.
  }
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (account.change && (::setgroups(0, nullptr) != 0 || ::setgid(account.gid) != 0 || ::setuid(account.uid) != 0))
      ::_exit(126);
    if (::chdir(folder.c_str()) != 0) ::_exit(126);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(out, 2);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  if (out >= 0) ::close(out);
  if (stdinFd < 0 && in >= 0) ::close(in);
  return pid;
}

int WaitFor(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Removes the clusters of test programs that are no longer running (their watchdog stopped the
// servers; the folders stayed).
void RemoveAbandoned(const std::string& folderBase) {
  const fs::path base(folderBase);
  std::error_code ec;
  if (!fs::is_directory(base.parent_path(), ec)) return;
  const std::string prefix = base.filename().string() + "-";
  for (const auto& entry : fs::directory_iterator(base.parent_path(), ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    const int pid = std::atoi(name.c_str() + prefix.size());
    if (pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH) fs::remove_all(entry.path(), ec);
  }
}

// Makes folder for the cluster's account; false when that account cannot work in it (a folder
// above it closed to others).
bool MakeFolder(const std::string& folder) {
  std::error_code ec;
  fs::remove_all(folder, ec);
  fs::create_directories(folder, ec);
  const Account account = ClusterAccount();
  if (ec || (account.change && ::chown(folder.c_str(), account.uid, account.gid) != 0)) return false;
  return WaitFor(Spawn({"/bin/true"}, folder, "/dev/null", -1)) == 0;
}

}  // namespace

PostgresCluster::PostgresCluster(const std::string& folderBase) {
  RemoveAbandoned(folderBase);
  _folder = folderBase + "-" + std::to_string(::getpid());
  _port = 20000 + ::getpid() % 20000;
  if (!MakeFolder(_folder)) {
    // A build tree the postgres user cannot reach (under a private home folder): the system's
    // temporary folder instead, open to it.
    std::error_code ec;
    fs::remove_all(_folder, ec);
    std::string pattern = (fs::temp_directory_path() / "plovinar-postgres-XXXXXX").string();
    if (!::mkdtemp(pattern.data()) || !MakeFolder(pattern)) {
      _error = "cannot make a cluster folder the postgres user can use (" + _folder + ", " + pattern + ")";
      return;
    }
    _folder = pattern;
  }
  _data = _folder + "/data";
  if (Run("initdb", {"-D", _data, "-A", "trust", "-U", "postgres", "-E", "UTF8", "--locale=C", "--no-sync",
                     "--no-instructions"}) != 0) {
    _error = "initdb failed (see " + _folder + "/tools.log)";
    return;
  }
  // The socket in the cluster's folder, no TCP port; room for several servers' pools.
  std::ofstream(_data + "/postgresql.conf", std::ios::app)
      << "listen_addresses = ''\nunix_socket_directories = '" << _folder << "'\nport = " << _port
      << "\nmax_connections = 300\n";
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) == 0) {
    _watchdog = fds[1];
    _watchdogPid = Spawn({"/bin/sh", "-c", "cat >/dev/null; exec \"$0\" -D \"$1\" -m immediate stop",
                          std::string(PLOVINAR_PG_BINDIR) + "/pg_ctl", _data},
                         _folder, _folder + "/watchdog.log", fds[0]);
    ::close(fds[0]);
  }
  if (!Start()) _error = "the server did not start (see " + _folder + "/server.log)";
}

PostgresCluster::~PostgresCluster() {
  if (_error.empty()) Stop();
  if (_watchdog >= 0) ::close(_watchdog);
  if (_watchdogPid > 0) WaitFor(_watchdogPid);
  std::error_code ec;
  fs::remove_all(_folder, ec);
}

int PostgresCluster::Run(const std::string& tool, const std::vector<std::string>& args) const {
  std::vector<std::string> argv{std::string(PLOVINAR_PG_BINDIR) + "/" + tool};
  argv.insert(argv.end(), args.begin(), args.end());
  return WaitFor(Spawn(argv, _folder, _folder + "/tools.log", -1));
}

bool PostgresCluster::Start() {
  return Run("pg_ctl", {"-D", _data, "-l", _folder + "/server.log", "-w", "-t", "60", "start"}) == 0;
}

bool PostgresCluster::Stop() { return Run("pg_ctl", {"-D", _data, "-m", "fast", "-w", "-t", "60", "stop"}) == 0; }

std::string PostgresCluster::Address(const std::string& database) const {
  return "postgresql:///" + database + "?host=" + _folder + "&port=" + std::to_string(_port) + "&user=postgres";
}

std::string PostgresCluster::NewDatabase() {
  static std::atomic<int> made{0};
  const std::string name = "test_" + std::to_string(++made);
  std::unique_ptr<PGconn, decltype(&PQfinish)> c(PQconnectdb(Address("postgres").c_str()), &PQfinish);
  std::unique_ptr<PGresult, decltype(&PQclear)> r(PQexec(c.get(), ("CREATE DATABASE " + name).c_str()), &PQclear);
  if (PQresultStatus(r.get()) != PGRES_COMMAND_OK) return "";
  return Address(name);
}

}  // namespace test_support
