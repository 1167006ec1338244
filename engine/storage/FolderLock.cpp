#include "engine/storage/FolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

FolderLock::FolderLock(const std::string& folder, const std::string& fileName) {
  const std::string path = folder + "/" + fileName;
  _fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (_fd < 0) {
    const int error = errno;
    throw IOError("cannot lock the folder '" + folder + "': " + path + ": " + std::strerror(error));
  }
  if (::flock(_fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    // The holder wrote its process id; it is only for the message.
    char text[24] = {};
    const ssize_t got = ::pread(_fd, text, sizeof text - 1, 0);
    ::close(_fd);
    _fd = -1;
    if (error == EWOULDBLOCK) {
      std::string digits;
      for (ssize_t i = 0; i < got && text[i] >= '0' && text[i] <= '9'; ++i) digits += text[i];
      const std::string holder = digits.empty() ? "" : " (process " + digits + ")";
      throw FolderInUseError("the folder '" + folder + "' is in use by another program" + holder);
    }
    throw IOError("cannot lock the folder '" + folder + "': " + std::strerror(error));
  }
  const std::string pid = std::to_string(::getpid());
  // The id is a courtesy for the message: a lock file that cannot be written still locks.
  const bool noted = ::ftruncate(_fd, 0) == 0 && ::pwrite(_fd, pid.data(), pid.size(), 0) > 0;
  static_cast<void>(noted);
}

FolderLock::~FolderLock() {
  if (_fd >= 0) ::close(_fd);
}

}  // namespace engine
