#include "engine/storage/File.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/TempFolder.h"
#include "engine/core/Errors.h"

namespace engine {
namespace {

using test_support::TempFolder;
using Names = std::vector<std::string>;

TEST(File, AtomicWriteReplacesTheWholeTargetAndLeavesNoTemporaryFile) {
  TempFolder folder;
  const std::string target = folder / "save.json";
  File::WriteAllTextAtomic(target, std::string(10000, 'x'));
  // Shorter text, raw UTF-8 and an embedded NUL: read back byte for byte, nothing of the old
  // content left behind, no byte-order mark added.
  using namespace std::string_literals;
  const std::string text = "{\"name\":\"叩首\"}\0tail"s;
  File::WriteAllTextAtomic(target, text);
  EXPECT_EQ(File::ReadAllText(target), text);
  EXPECT_EQ(folder.List(), Names{"save.json"});
  File::WriteAllTextAtomic(target, "");
  EXPECT_EQ(File::ReadAllText(target), "");
  EXPECT_EQ(folder.List(), Names{"save.json"});
}

TEST(File, FailedWritesThrowAndLeaveNothingBehind) {
  TempFolder folder;
  // Into a folder that does not exist: the temporary file cannot even be made.
  EXPECT_THROW(File::WriteAllTextAtomic(folder / "missing/save.json", "{}"), IOError);
  EXPECT_TRUE(folder.List().empty());
  // Over a folder: the temporary file is written, the rename fails, the temporary is removed.
  folder.Put("occupied/keep.txt", "kept");
  EXPECT_THROW(File::WriteAllTextAtomic(folder / "occupied", "{}"), IOError);
  EXPECT_EQ(folder.List(), Names{"occupied"});
  EXPECT_EQ(folder.List("occupied"), Names{"keep.txt"});
}

// A program killed in the middle of saves leaves temporaries behind; a later run, which may get
// the same process id, still saves, and its save removes them.
TEST(File, SavesAfterAKilledWriterSucceedAndRemoveItsTemporaries) {
  TempFolder folder;
  const std::string target = folder / "save.json";
  for (int round = 0; round < 3; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (;;) File::WriteAllTextAtomic(target, std::string(200000, static_cast<char>('a' + round)));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
  }
  // What an earlier run with this very process id would have left, under the names it used.
  folder.Put("save.json.tmp-" + std::to_string(::getpid()) + "-1", "stale");
  folder.Put("save.json.tmp-0123456789abcdef", "stale");
  folder.Put("other.json.tmp-0123456789abcdef", "not ours");
  File::WriteAllTextAtomic(target, "{}");
  EXPECT_EQ(File::ReadAllText(target), "{}");
  EXPECT_EQ(folder.List(), (Names{"other.json.tmp-0123456789abcdef", "save.json"}));
}

// A temporary whose writer still holds its lock is another save in progress (another program's
// or another thread's), and stays; one whose lock is free is stale, and goes.
TEST(File, ASaveRemovesOnlyTemporariesThatNoWriterHolds) {
  TempFolder folder;
  folder.Put("save.json.tmp-00000000000000a1", "stale");
  folder.Put("save.json.tmp-00000000000000b2", "being written");
  const int held = ::open((folder / "save.json.tmp-00000000000000b2").c_str(), O_RDWR);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  File::WriteAllTextAtomic(folder / "save.json", "{}");
  EXPECT_EQ(folder.List(), (Names{"save.json", "save.json.tmp-00000000000000b2"}));
  ::close(held);
  File::WriteAllTextAtomic(folder / "save.json", "{}");
  EXPECT_EQ(folder.List(), Names{"save.json"});
}

// Two programs saving one file at once: every save succeeds and the file is always one of the
// whole texts (each save used to delete the other's temporary mid-write).
TEST(File, WritersSavingOneFileAtOnceNeverFail) {
  TempFolder folder;
  const std::string target = folder / "save.json";
  std::vector<pid_t> children;
  for (char c : {'a', 'b'}) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      int failures = 0;
      for (int i = 0; i < 300; ++i) {
        try {
          File::WriteAllTextAtomic(target, std::string(20000, c));
        } catch (const IOError&) {
          ++failures;
        }
      }
      ::_exit(failures > 0 ? 1 : 0);
    }
    children.push_back(child);
  }
  for (pid_t child : children) {
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed";
  }
  const std::string text = File::ReadAllText(target);
  EXPECT_TRUE(text == std::string(20000, 'a') || text == std::string(20000, 'b'));
  EXPECT_EQ(folder.List(), Names{"save.json"});
}

TEST(File, AFailedFolderSyncIsReportedAndNewFoldersAreSyncedIntoTheirParents) {
  TempFolder folder;
  std::vector<std::string> synced;
  int failWith = 0;
  File::SetFolderSyncForTests([&](const std::string& f) {
    synced.push_back(f);
    return failWith;
  });
  File::CreateFolders(folder / "a/b");
  EXPECT_EQ(synced, (Names{folder.Path(), folder / "a"}));
  EXPECT_TRUE(std::filesystem::is_directory(folder / "a/b"));
  synced.clear();
  File::WriteAllTextAtomic(folder / "a/b/save.json", "{}");
  EXPECT_EQ(synced, Names{folder / "a/b"});
  failWith = EIO;
  try {
    File::WriteAllTextAtomic(folder / "a/b/save.json", "{\"n\":1}");
    ADD_FAILURE() << "a failed sync was not reported";
  } catch (const IOError& error) {
    EXPECT_NE(std::string(error.what()).find("cannot sync its folder"), std::string::npos) << error.what();
  }
  EXPECT_THROW(File::CreateFolders(folder / "c"), IOError);
  failWith = EINVAL;  // a file system without folder sync
  EXPECT_NO_THROW(File::WriteAllTextAtomic(folder / "a/b/save.json", "{}"));
  File::SetFolderSyncForTests({});
}

TEST(File, ReadExistsCopyAndDelete) {
  TempFolder folder;
  folder.Put("a.txt", "alpha");
  folder.Put("sub/b.txt", "old content that is longer");

  EXPECT_TRUE(File::Exists(folder / "a.txt"));
  EXPECT_FALSE(File::Exists(folder / "sub"));  // a folder is not a file
  EXPECT_FALSE(File::Exists(folder / "none.txt"));
  EXPECT_THROW(File::ReadAllText(folder / "none.txt"), IOError);
  EXPECT_THROW(File::ReadAllText(folder / "sub"), IOError);

  File::CopyReplace(folder / "a.txt", folder / "sub/b.txt");
  EXPECT_EQ(File::ReadAllText(folder / "sub/b.txt"), "alpha");
  EXPECT_EQ(folder.List("sub"), Names{"b.txt"});
  EXPECT_THROW(File::CopyReplace(folder / "none.txt", folder / "c.txt"), IOError);
  EXPECT_FALSE(File::Exists(folder / "c.txt"));

  File::Delete(folder / "a.txt");
  EXPECT_FALSE(File::Exists(folder / "a.txt"));
  EXPECT_NO_THROW(File::Delete(folder / "a.txt"));  // already gone
  EXPECT_THROW(File::Delete(folder / "sub"), IOError);
  EXPECT_TRUE(std::filesystem::is_directory(folder / "sub"));
}

}  // namespace
}  // namespace engine
