#pragma once
// Application (storage half): where the program keeps its data and its content. The quit
// request is the core half (engine/core/Application.h), included here so that one include
// gives the whole namespace.
//
// The persistent data folder holds saves and preferences. Its default is $PLOVINAR_DATA_DIR
// when set, else $XDG_DATA_HOME/plovinar, else ~/.local/share/plovinar; the desktop program's
// --data-dir option overrides it through SetPersistentDataPath. The folder is created the first
// time it is asked for and whenever it is set; the program asks for it at start.
//
// The content folder holds the authored data that Resources loads: $PLOVINAR_CONTENT_DIR when
// set, else the repository's content/ folder fixed at build time.
//
// Main thread only.
#include <string>

#include "engine/core/Application.h"

namespace engine::Application {

// The persistent data folder, without a trailing '/'. Resolved once and then kept until it is
// set; a folder that cannot be created is logged as a warning (writes into it then fail with
// IOError where they happen).
std::string PersistentDataPath();
// Overrides the persistent data folder and creates it. An empty path returns to the default,
// resolved again from the environment at the next ask.
void SetPersistentDataPath(const std::string& path);

// The content folder, without a trailing '/'. Not created.
std::string ContentPath();
// Overrides the content folder; an empty path returns to the default.
void SetContentPath(const std::string& path);

}  // namespace engine::Application
