#pragma once
// File: whole-file text access for saves and settings.
// Writes are atomic: the text goes to a temporary file in the target's folder (a random name,
// "<target>.tmp-<16 hex digits>"), which is flushed to disk and then renamed over the target,
// and the folder is synced, so a crash or a full disk never leaves a truncated target behind
// (the old content stays until the rename). The writer holds an advisory lock on its temporary
// until the rename; temporaries beside the target whose lock is free (a killed writer's) are
// removed at the next save, and those of a save still running are left alone. Bytes are written exactly as given
// (the engine's texts are UTF-8; no byte-order mark is added or removed).
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class File {
 public:
  // Replaces (or creates) the file at path with text. Throws IOError when the temporary file
  // cannot be written, flushed or renamed; the temporary file is removed in that case and the
  // target is left as it was. Also throws IOError when the folder cannot be synced after the
  // rename (the target then holds the new text, but it may not survive a power cut). The folder
  // must exist.
  static void WriteAllTextAtomic(const std::string& path, std::string_view text);

  // The whole content of the file. Throws IOError when it cannot be read (missing, a folder,
  // no permission).
  static std::string ReadAllText(const std::string& path);

  // True when path names an existing regular file (a folder is not a file).
  static bool Exists(const std::string& path);

  // Replaces (or creates) the file `to` with the content of `from`, atomically as
  // WriteAllTextAtomic does. Throws IOError when `from` cannot be read or `to` written.
  static void CopyReplace(const std::string& from, const std::string& to);

  // Copies a damaged file aside as "<path>.bad" (replacing an older copy), so that the player's
  // data survives a caller that then starts afresh. Throws IOError when no copy can be made: the
  // caller must then leave the file as it is.
  static void KeepBadCopy(const std::string& path);

  // Removes the file. A missing file is not an error; a file that exists and cannot be removed
  // throws IOError.
  static void Delete(const std::string& path);

  // Creates path and any missing parent folders, syncing each new folder into its parent so
  // that it survives a power cut. An existing folder is fine. Throws IOError.
  static void CreateFolders(const std::string& path);

  // Replaces the folder sync (which returns 0 or an errno value); an empty function restores it.
  static void SetFolderSyncForTests(std::function<int(const std::string& folder)> sync);
};

}  // namespace engine
