/*
 * Takes a folder lock, then tries to take it again from the same process and from forked children,
 * and compares the error texts. A child reports its outcome through a pipe. The last steps leave
 * the lock with a process that gets killed and check that the folder is free again.
 */
#include "engine/storage/FolderLock.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "support/TempFolder.h"

namespace engine {
namespace {

// What a second holder hears while the folder is taken, in this process and in another one.
std::string TryInChild(const std::string& folder) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    // This word means that the child got the lock; a caught exception replaces it with its error
    // text.
    std::string what = "taken";
    try {
      FolderLock lock(folder, "game.lock");
    } catch (const FolderInUseError& e) {
      what = e.what();
    } catch (const IOError& e) {
      what = std::string("IOError: ") + e.what();
    }
    const ssize_t ignored = ::write(pipeFds[1], what.data(), what.size());
    static_cast<void>(ignored);
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  std::string got;
  char buffer[512];
  // A read returns 0 once every write end is closed, so the parent has to close its own copy first
  // or this loop would wait forever.
  for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) got.append(buffer, static_cast<std::size_t>(n));
  ::close(pipeFds[0]);
  ::waitpid(child, nullptr, 0);
  return got;
}

TEST(FolderLock, OneHolderAtATimeAcrossProcessesAndFreeOnceReleased) {
  test_support::TempFolder folder;
  const std::string inUse = "the folder '" + folder.Path() + "' is in use by another program (process " +
                            std::to_string(::getpid()) + ")";
  {
    FolderLock first(folder.Path(), "game.lock");
    EXPECT_EQ(TryInChild(folder.Path()), inUse);
    try {
      FolderLock second(folder.Path(), "game.lock");
      ADD_FAILURE() << "taken twice";
    } catch (const FolderInUseError& e) {
      EXPECT_EQ(std::string(e.what()), inUse);
    }
  }
  EXPECT_EQ(TryInChild(folder.Path()), "taken");
  // A holder that dies without letting go (killed) frees the folder too.
  const pid_t holder = ::fork();
  if (holder == 0) {
    FolderLock lock(folder.Path(), "game.lock");
    ::pause();
  }
  // A probe answers "taken" while the holder has not locked yet, so this polls with 2 ms pauses,
  // at most 500 times.
  for (int i = 0; i < 500 && TryInChild(folder.Path()) == "taken"; ++i) ::usleep(2000);
  EXPECT_NE(TryInChild(folder.Path()), "taken");
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  EXPECT_EQ(TryInChild(folder.Path()), "taken");
  EXPECT_THROW(FolderLock(folder / "missing", "game.lock"), IOError);
}

}  // namespace
}  // namespace engine
