#pragma once
// Application: where the program keeps its data and its content, and the quit request.
//
// The persistent data folder holds saves and preferences. Its default is $PLOVINAR_DATA_DIR
// when set, else $XDG_DATA_HOME/plovinar, else ~/.local/share/plovinar; the desktop program's
// --data-dir option overrides it through SetPersistentDataPath. The folder is created the first
// time it is asked for and whenever it is set.
//
// The content folder holds the authored data that Resources loads: $PLOVINAR_CONTENT_DIR when
// set, else the repository's content/ folder fixed at build time.
//
// Main thread only.
#include <functional>
#include <string>

namespace engine {

class Application {
 public:
  // The persistent data folder, without a trailing '/'. Resolved once and then kept until it is
  // set; a folder that cannot be created is logged as a warning (writes into it then fail with
  // IOError where they happen).
  static std::string PersistentDataPath();
  // Overrides the persistent data folder and creates it. An empty path returns to the default,
  // resolved again from the environment at the next ask.
  static void SetPersistentDataPath(const std::string& path);

  // The content folder, without a trailing '/'. Not created.
  static std::string ContentPath();
  // Overrides the content folder; an empty path returns to the default.
  static void SetContentPath(const std::string& path);

  // Asks the program to quit: runs the handler installed by the engine core, or, with none
  // installed, only logs "Application.Quit".
  static void Quit();
  // Installs the quit handler (an empty function removes it).
  static void SetQuitHandler(std::function<void()> handler);

  // Set by the engine core while the program is shutting down.
  static bool IsQuitting();
  static void SetQuitting(bool quitting);
};

}  // namespace engine
