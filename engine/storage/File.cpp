#include "engine/storage/File.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <random>
#include <vector>
#include <dirent.h>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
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

constexpr std::string_view kTempMark = ".tmp-";

// A name in the target's folder that no other writer uses: the target's name, ".tmp-" and 64
// random bits. A process id would not do: a program killed mid-save leaves its temporary
// behind, and a later run may get the same id. The file is created exclusively, so a clash
// fails instead of sharing.
std::string TempPathFor(const std::string& path) {
  static std::mt19937_64 random{std::random_device{}() ^ (static_cast<std::uint64_t>(::getpid()) << 32) ^
                                static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())};
  char bits[17];
  std::snprintf(bits, sizeof bits, "%016llx", static_cast<unsigned long long>(random()));
  return path + std::string(kTempMark) + bits;
}

// True when the open file fd is still the one the name `name` in the folder dirFd refers to.
bool SameFile(int fd, int dirFd, const char* name) {
  struct stat open {}, named {};
  return ::fstat(fd, &open) == 0 && ::fstatat(dirFd, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
         open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

// Removes the temporaries a killed writer left beside path ("<name>.tmp-..."). A writer holds
// an exclusive lock (flock) on its temporary from creation to rename, and the system drops it
// when the writer dies, so a temporary whose lock can be taken has no live writer; one that is
// locked belongs to a save in progress (another program's, or another thread's) and is left.
void RemoveStaleTemporaries(const std::string& path) {
  const std::string folder = FolderOf(path);
  const std::string prefix = path.substr(path.find_last_of('/') + 1) + std::string(kTempMark);
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;  // the exclusive create below reports the folder's fault
  while (const dirent* entry = ::readdir(dir)) {
    if (std::string_view(entry->d_name).substr(0, prefix.size()) != prefix) continue;
    const int fd = ::openat(::dirfd(dir), entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    // Still the same file once locked: not renamed into place or replaced meanwhile.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && SameFile(fd, ::dirfd(dir), entry->d_name)) {
      ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::close(fd);
  }
  ::closedir(dir);
}

// Creates a new temporary for path, locked for the writer (see RemoveStaleTemporaries).
// Between the creation and the lock another save's clean-up may take the lock first and remove
// the file; the name then no longer names it, and a fresh one is made.
std::FILE* CreateLockedTemporary(const std::string& path, std::string& temp) {
  int error = 0;
  for (int attempt = 0; attempt < 3; ++attempt) {
    temp = TempPathFor(path);
    // "x": exclusive creation, never reuses a file someone else made.
    std::FILE* file = std::fopen(temp.c_str(), "wbx");
    if (!file) return nullptr;
    const int fd = ::fileno(file);
    if (::flock(fd, LOCK_EX) != 0) {
      error = errno;
      std::fclose(file);
      ::unlink(temp.c_str());
      continue;
    }
    if (SameFile(fd, AT_FDCWD, temp.c_str())) return file;
    error = ENOENT;
    std::fclose(file);
  }
  errno = error;
  return nullptr;
}

int RealSyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int error = ::fsync(fd) != 0 ? errno : 0;
  ::close(fd);
  return error;
}

std::function<int(const std::string&)>& SyncHook() {
  static std::function<int(const std::string&)> hook;
  return hook;
}

// Makes a rename or a new entry of folder durable; 0 or the error. A file system that cannot
// sync folders at all (EINVAL) counts as done.
int SyncFolder(const std::string& folder) {
  const int error = SyncHook() ? SyncHook()(folder) : RealSyncFolder(folder);
  return error == EINVAL ? 0 : error;
}

}  // namespace

void File::WriteAllTextAtomic(const std::string& path, std::string_view text) {
  RemoveStaleTemporaries(path);
  std::string temp;
  std::FILE* file = CreateLockedTemporary(path, temp);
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
  // Renamed before the close, while the lock still marks the temporary as in use.
  if (!error && std::rename(temp.c_str(), path.c_str()) != 0) error = failure();
  if (error) {
    std::fclose(file);
    ::unlink(temp.c_str());
    throw IOError("cannot write '" + path + "': " + ErrnoText(error));
  }
  // The content was synced before the rename, so a close can only fail to report.
  std::fclose(file);
  // The new content is in place; a failed folder sync means the rename may not survive a
  // power cut, which the caller must hear about.
  if (const int syncError = SyncFolder(FolderOf(path))) {
    throw IOError("wrote '" + path + "' but cannot sync its folder: " + ErrnoText(syncError));
  }
}

void File::CreateFolders(const std::string& path) {
  // The missing folders, outermost first.
  std::vector<std::string> missing;
  for (std::string folder = path; !folder.empty() && folder != "/" && folder != ".";
       folder = FolderOf(folder)) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0) {
      if (!S_ISDIR(info.st_mode)) throw IOError("cannot create the folder '" + path + "': '" + folder + "' is a file");
      break;
    }
    missing.insert(missing.begin(), folder);
  }
  for (const std::string& folder : missing) {
    if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) {
      const int error = errno;
      throw IOError("cannot create the folder '" + folder + "': " + ErrnoText(error));
    }
    // The new entry lives in the parent's folder data: sync the parent so it survives.
    if (const int error = SyncFolder(FolderOf(folder))) {
      throw IOError("created '" + folder + "' but cannot sync its parent: " + ErrnoText(error));
    }
  }
}

void File::SetFolderSyncForTests(std::function<int(const std::string& folder)> sync) { SyncHook() = std::move(sync); }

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

void File::KeepBadCopy(const std::string& path) { CopyReplace(path, path + ".bad"); }

void File::Delete(const std::string& path) {
  // unlink, not remove: a folder is never deleted through this.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
    const int error = errno;
    throw IOError("cannot delete '" + path + "': " + ErrnoText(error));
  }
}

}  // namespace engine
