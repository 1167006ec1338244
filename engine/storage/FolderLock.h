#pragma once
// FolderLock: one holder of a folder at a time, across processes. An advisory lock (flock) on a
// file in the folder, held for as long as the object lives and dropped by the system when the
// process ends in any way, so a killed holder never leaves the folder taken. The lock file holds
// the holder's process id, for the message of the one refused. The game takes its data folder
// with it at start, so that two games never write each other's saves.
#include <string>

#include "engine/core/Errors.h"

namespace engine {

// The folder is held by another FolderLock (in this or another process).
class FolderInUseError : public IOError {
 public:
  using IOError::IOError;
};

class FolderLock {
 public:
  // Takes the lock on "<folder>/<fileName>", creating the file when missing (the folder must
  // exist). Throws FolderInUseError when another holder has it (what() names the folder and,
  // when known, the holder's process id) and IOError when the file cannot be made or locked.
  FolderLock(const std::string& folder, const std::string& fileName);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int _fd = -1;
};

}  // namespace engine
