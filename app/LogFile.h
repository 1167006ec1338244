#pragma once
// LogFile: the engine log written to a file (--log) for as long as the object lives, each line
// flushed, so that a killed run keeps its lines. The file must be a regular one; it stops
// growing at a bound (16 MB unless told otherwise) with a last line saying so, so a run that
// logs without end cannot fill the disk. When a line cannot be written (a full disk, a
// file-size limit) the program says so on stderr once and the log goes on there.
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "app/RegularFile.h"
#include "engine/core/Log.h"

namespace app {

class LogFile {
 public:
  // Opens (creates or empties) the file and takes over the log's sink. Throws UserFileError
  // when the file cannot be opened or written, or is not a regular file.
  explicit LogFile(const std::string& path, std::size_t maxBytes = kMaxUserFileBytes);
  // Puts the previous sink back and closes the file.
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  // The last line of a log cut at its bound.
  static constexpr std::string_view kCutLine = "The log stops here: it reached its size limit";

 private:
  void Write(engine::LogLevel level, std::string_view text);
  bool Put(const char* prefix, std::string_view text);
  void ToStderr(engine::LogLevel level, std::string_view text) const;

  std::string _path;
  std::size_t _maxBytes;
  std::FILE* _file = nullptr;
  engine::Log::Sink _previous;
  std::size_t _written = 0;
  bool _cut = false;
  bool _failed = false;
};

}  // namespace app
