/*
 * Takes the engine log's sink for the object's lifetime and writes each line to a file. Write()
 * picks the way: to the file while there is room, nowhere once the file is cut, and to the
 * previous sink or stderr after a failed write. Neither the cut nor the failure is ever undone.
 */
#include "app/LogFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <unistd.h>

namespace app {

LogFile::LogFile(const std::string& path, std::size_t maxBytes) : _path(path), _maxBytes(maxBytes) {
  const int fd = OpenRegularFile(path, O_WRONLY | O_CREAT);
  if (::ftruncate(fd, 0) != 0 || !(_file = ::fdopen(fd, "w"))) {
    const int error = errno;
    ::close(fd);
    throw UserFileError(path + ": cannot be written: " + std::strerror(error));
  }
  // Comes last, so a constructor that throws leaves the old sink in place.
  _previous = engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) { Write(level, text); });
}

LogFile::~LogFile() {
  // Before the close, so no line reaches a closed file.
  engine::Log::SetSink(_previous);
  std::fclose(_file);
}

void LogFile::Write(engine::LogLevel level, std::string_view text) {
  if (_failed) {
    ToStderr(level, text);
    return;
  }
  if (_cut) return;
  const char* prefix = engine::Log::Prefix(level);
  // The 1 is the newline. The cut line takes 46 bytes with its own, so a bound of 100 leaves 54
  // for other lines.
  const std::size_t bytes = std::strlen(prefix) + text.size() + 1;
  // Room is kept for the cut line.
  if (_written + bytes + kCutLine.size() + 1 > _maxBytes) {
    _cut = true;
    Put("", kCutLine);
    return;
  }
  if (Put(prefix, text)) _written += bytes;
  else ToStderr(level, text);
}

bool LogFile::Put(const char* prefix, std::string_view text) {
  errno = 0;
  if (std::fprintf(_file, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data()) >= 0 &&
      std::fflush(_file) == 0) {
    return true;
  }
  // EIO stands in when the failed call set no errno.
  const int error = errno != 0 ? errno : EIO;
  _failed = true;
  std::cerr << "plovinar: cannot write the log file " << _path << ": " << std::strerror(error)
            << "; the log goes on here\n";
  return false;
}

void LogFile::ToStderr(engine::LogLevel level, std::string_view text) const {
  if (_previous) _previous(level, text);
  else std::cerr << engine::Log::Prefix(level) << text << "\n";
}

}  // namespace app
