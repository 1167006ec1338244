#pragma once
// The files the program reads and writes on the user's word (--script, --log): regular files of
// bounded size, so that a device, a folder or a FIFO is refused at start instead of being read
// without end, taken as empty or blocking the start.
#include <cstddef>
#include <stdexcept>
#include <string>

#include "engine/core/Errors.h"

namespace app {

inline constexpr std::size_t kMaxUserFileBytes = 16u << 20;  // 16 MB

// A file that is not usable; what() is "<path>: <reason>".
class UserFileError : public engine::IOError {
 public:
  using engine::IOError::IOError;
};

// Opens path with open(2) flags (O_NONBLOCK and O_CLOEXEC added) and returns the descriptor.
// Throws UserFileError when it cannot be opened, is not a regular file, or holds more than
// kMaxUserFileBytes. The caller closes the descriptor.
int OpenRegularFile(const std::string& path, int flags);

// The whole content of a regular file of at most kMaxUserFileBytes. Throws UserFileError.
std::string ReadRegularFile(const std::string& path);

}  // namespace app
