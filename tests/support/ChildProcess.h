#pragma once
// Runs a program as a child process with its output (stdout and stderr) into a file, and waits
// for it with a time limit. For tests of the plovinar executable.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace test_support {

struct ChildProcess {
  pid_t pid = -1;

  // Starts program with args; unset names environment variables the child goes without.
  static ChildProcess Spawn(const std::string& program, std::vector<std::string> args, const std::string& output,
                            const std::vector<std::string>& unset = {}) {
    args.insert(args.begin(), program);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      bool drop = false;
      for (const std::string& name : unset) drop = drop || entry.rfind(name + "=", 0) == 0;
      if (!drop) env.push_back(entry);
    }
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    ChildProcess c;
    if (posix_spawn(&c.pid, argv[0], &files, nullptr, argv.data(), envp.data()) != 0) ADD_FAILURE() << "cannot start " << program;
    posix_spawn_file_actions_destroy(&files);
    return c;
  }

  // The exit status, or -1 when it did not exit normally within timeout (it is killed then).
  int Wait(std::chrono::milliseconds timeout = std::chrono::seconds(30)) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
      if (::waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return -1;
  }
};

}  // namespace test_support
