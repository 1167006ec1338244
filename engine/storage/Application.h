#pragma once
// Application (storage half): where the program keeps its data and its content. The quit
// request is the core half (engine/core/Application.h), included here so that one include
// gives the whole namespace.
//
// The persistent data folder holds saves and preferences. Its default is $PLOVINAR_DATA_DIR
// when set, else $XDG_DATA_HOME/plovinar, else ~/.local/share/plovinar; only absolute folders
// count (UserFolder). The desktop program's --data-dir option overrides it through
// SetPersistentDataPath. The folder is created the first time it is asked for and whenever it
// is set; the program asks for it at start.
//
// The content folder holds the authored data that Resources loads: $PLOVINAR_CONTENT_DIR when
// set, else the repository's content/ folder fixed at build time.
//
// Main thread only.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Application.h"

namespace engine::Application {

// Where a per-user folder of the program lives, after the XDG base-folder rules: the program's
// own variable names the folder itself; else the XDG variable, else $HOME/<homeBase>, holds
// its "plovinar" subfolder.
struct UserFolderRule {
  const char* ownVariable;  // "PLOVINAR_DATA_DIR"
  const char* xdgVariable;  // "XDG_DATA_HOME"
  const char* homeBase;     // ".local/share"
  const char* contents;     // what the folder holds, for the error text ("the saves")
};
inline constexpr UserFolderRule kDataFolder{"PLOVINAR_DATA_DIR", "XDG_DATA_HOME", ".local/share", "the saves"};

// Looks variables up; the default reads the process environment.
using Environment = std::function<std::optional<std::string>(const char* name)>;

// The folder the rule gives, without a trailing '/'. Only absolute folders are used: an empty
// or relative XDG variable is passed over (with a warning when it is relative), and an empty or
// relative HOME gives no folder, so that files never land under the working folder or the root
// of the file system. Throws IOError saying what to set when there is no folder, and when the
// program's own variable is set to a relative folder.
std::string UserFolder(const UserFolderRule& rule, const Environment& env = {});

// The persistent data folder, without a trailing '/'. Resolved once and then kept until it is
// set; a folder that cannot be created is logged as a warning (writes into it then fail with
// IOError where they happen). Throws IOError (from UserFolder) when no default can be found.
std::string PersistentDataPath();
// Overrides the persistent data folder and creates it. An empty path returns to the default,
// resolved again from the environment at the next ask.
void SetPersistentDataPath(const std::string& path);

// The content folder, without a trailing '/'. Not created.
std::string ContentPath();
// Overrides the content folder; an empty path returns to the default.
void SetContentPath(const std::string& path);

}  // namespace engine::Application
