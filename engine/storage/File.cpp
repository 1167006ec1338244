#include "engine/storage/File.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Errors.h"

namespace engine {
namespace {

std::string ErrnoText(int error) { return std::strerror(error); }

std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// A name in the target's folder that no other writer uses: target name, process id and a
// per-process counter. The file is created exclusively, so a clash fails instead of sharing.
std::string TempPathFor(const std::string& path) {
  static unsigned counter = 0;
  return path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
}

// Makes the rename itself durable. Best effort: some file systems refuse fsync on folders.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

void File::WriteAllTextAtomic(const std::string& path, std::string_view text) {
  const std::string temp = TempPathFor(path);
  // "x": exclusive creation, never reuses a file someone else made.
  std::FILE* file = std::fopen(temp.c_str(), "wbx");
  if (!file) {
    const int error = errno;
    throw IOError("cannot write '" + path + "': " + ErrnoText(error));
  }
  int error = 0;
  // errno may stay 0 after a short fwrite; EIO stands in then.
  const auto failure = [] { return errno != 0 ? errno : EIO; };
  errno = 0;
  if (!text.empty() && std::fwrite(text.data(), 1, text.size(), file) != text.size()) error = failure();
  if (!error && std::fflush(file) != 0) error = failure();
  if (!error && ::fsync(::fileno(file)) != 0) error = failure();
  if (std::fclose(file) != 0 && !error) error = failure();
  if (!error && std::rename(temp.c_str(), path.c_str()) != 0) error = failure();
  if (error) {
    ::unlink(temp.c_str());
    throw IOError("cannot write '" + path + "': " + ErrnoText(error));
  }
  SyncFolder(FolderOf(path));
}

std::string File::ReadAllText(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    const int error = errno;
    throw IOError("cannot read '" + path + "': " + ErrnoText(error));
  }
  std::string text;
  char buffer[16384];
  size_t got = 0;
  errno = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
  // Reading a folder opens fine on Linux and fails here with EISDIR.
  const bool failed = std::ferror(file) != 0;
  const int error = errno != 0 ? errno : EIO;
  std::fclose(file);
  if (failed) throw IOError("cannot read '" + path + "': " + ErrnoText(error));
  return text;
}

bool File::Exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

void File::CopyReplace(const std::string& from, const std::string& to) {
  WriteAllTextAtomic(to, ReadAllText(from));
}

void File::Delete(const std::string& path) {
  // unlink, not remove: a folder is never deleted through this.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
    const int error = errno;
    throw IOError("cannot delete '" + path + "': " + ErrnoText(error));
  }
}

}  // namespace engine
