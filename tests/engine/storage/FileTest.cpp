#include "engine/storage/File.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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
