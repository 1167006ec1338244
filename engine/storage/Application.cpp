/*
 * Resolves the data and content folders from overrides, environment variables and built-in
 * defaults. Both live in one static State, where an empty string means not set. The data folder is
 * cached once resolved, while the content folder is worked out again on each call unless
 * overridden.
 */
#include "engine/storage/Application.h"

#include <cstdlib>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/storage/File.h"

#ifndef PLOVINAR_CONTENT_DIR
#error "PLOVINAR_CONTENT_DIR must name the content folder (set by the engine's CMake target)"
#endif

namespace engine::Application {
namespace {

struct State {
  std::string dataPath;  // empty until resolved or set
  std::string contentOverride;
};

State& S() {
  static State state;
  return state;
}

// An unset variable and an empty one look the same to callers, so both fall through to the next
// choice.
std::string EnvOrEmpty(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

// Drops trailing '/' so that callers can always append "/" + name (the root stays "/").
std::string Trimmed(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string DefaultDataPath() {
  if (std::string dir = EnvOrEmpty("PLOVINAR_DATA_DIR"); !dir.empty()) return dir;
  if (std::string xdg = EnvOrEmpty("XDG_DATA_HOME"); !xdg.empty()) return Trimmed(xdg) + "/plovinar";
  const std::string home = EnvOrEmpty("HOME");
  return (home.empty() ? std::string(".") : Trimmed(home)) + "/.local/share/plovinar";
}

// An IOError ends here as a warning, so a folder that cannot be created does not stop the caller
// from getting its path.
void CreateFolder(const std::string& path) {
  try {
    File::CreateFolders(path);
  } catch (const IOError& error) {
    Log::Warning(std::string("Application: cannot create the data folder: ") + error.what());
  }
}

}  // namespace

std::string PersistentDataPath() {
  State& s = S();
  if (s.dataPath.empty()) {
    // Stored before the folder is made, so later calls return this path without trying to create
    // it again.
    s.dataPath = Trimmed(DefaultDataPath());
    CreateFolder(s.dataPath);
  }
  return s.dataPath;
}

void SetPersistentDataPath(const std::string& path) {
  State& s = S();
  s.dataPath = Trimmed(path);
  if (!s.dataPath.empty()) CreateFolder(s.dataPath);
}

std::string ContentPath() {
  const State& s = S();
  if (!s.contentOverride.empty()) return s.contentOverride;
  // The quoted name is read from the environment at run time; the bare one below is the macro
  // fixed at build time.
  if (std::string dir = EnvOrEmpty("PLOVINAR_CONTENT_DIR"); !dir.empty()) return Trimmed(dir);
  return Trimmed(PLOVINAR_CONTENT_DIR);
}

void SetContentPath(const std::string& path) { S().contentOverride = Trimmed(path); }

}  // namespace engine::Application
