#include "app/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace app {
namespace {

[[noreturn]] void Fail(const std::string& path, const std::string& why) { throw UserFileError(path + ": " + why); }

std::string TooLarge() { return "larger than " + std::to_string(kMaxUserFileBytes >> 20) + " MB"; }

}  // namespace

int OpenRegularFile(const std::string& path, int flags) {
  // Looked at before opening too: opening a FIFO for writing fails with a less telling error.
  if (struct stat before {}; ::stat(path.c_str(), &before) == 0 && !S_ISREG(before.st_mode)) {
    Fail(path, S_ISDIR(before.st_mode) ? "is a folder, not a file" : "is not a regular file");
  }
  const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) {
    const int error = errno;
    Fail(path, std::string("cannot be opened: ") + std::strerror(error));
  }
  struct stat info {};
  std::string problem;
  if (::fstat(fd, &info) != 0) problem = std::string("cannot be examined: ") + std::strerror(errno);
  else if (!S_ISREG(info.st_mode)) problem = S_ISDIR(info.st_mode) ? "is a folder, not a file" : "is not a regular file";
  else if (static_cast<unsigned long long>(info.st_size) > kMaxUserFileBytes) problem = TooLarge();
  if (!problem.empty()) {
    ::close(fd);
    Fail(path, problem);
  }
  return fd;
}

std::string ReadRegularFile(const std::string& path) {
  const int fd = OpenRegularFile(path, O_RDONLY);
  std::string text;
  char buffer[65536];
  // The size was checked at open; a file that grows meanwhile is still read only up to the bound.
  while (true) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const int error = errno;
      ::close(fd);
      Fail(path, std::string("cannot be read: ") + std::strerror(error));
    }
    if (got == 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
    if (text.size() > kMaxUserFileBytes) {
      ::close(fd);
      Fail(path, TooLarge());
    }
  }
  ::close(fd);
  return text;
}

}  // namespace app
