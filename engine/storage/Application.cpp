/*
 * Resolves the folders for saved data and for content, with overrides kept in one process-wide
 * state. The data folder is worked out from the environment at the first ask and cached, while the
 * content folder is looked up again on every call unless an override is set. In both cases an
 * empty string in the state means "not set", so setting an empty path undoes an override.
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

std::string EnvOrEmpty(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

std::string Lookup(const Environment& env, const char* name) {
  if (!env) return EnvOrEmpty(name);
  // A given env replaces the process environment entirely: a variable it lacks reads as empty,
  // with no second look through getenv.
  return env(name).value_or("");
}

// Drops trailing '/' so that callers can always append "/" + name (the root stays "/").
std::string Trimmed(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  // "/data//" gives "/data" and "//" gives "/"; an empty path stays empty, which the setters rely
  // on.
  return path;
}

bool Absolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

// base + "/" + rest, without doubling the root's slash.
std::string Under(const std::string& base, const std::string& rest) {
  const std::string trimmed = Trimmed(base);
  // Under("/", "plovinar") gives "/plovinar", and Under("/srv/", "plovinar") gives
  // "/srv/plovinar".
  return (trimmed == "/" ? std::string() : trimmed) + "/" + rest;
}

void CreateFolder(const std::string& path) {
  try {
    File::CreateFolders(path);
  } catch (const IOError& error) {
    Log::Warning(std::string("Application: cannot create the data folder: ") + error.what());
  }
}

}  // namespace

std::string UserFolder(const UserFolderRule& rule, const Environment& env) {
  const std::string own = rule.ownVariable;
  const std::string xdg = rule.xdgVariable;
  if (const std::string dir = Lookup(env, rule.ownVariable); !dir.empty()) {
    // Throws instead of trying the next variable, so the saves don't silently land in a folder
    // other than the one asked for.
    if (!Absolute(dir)) throw IOError(own + " must be an absolute folder, not '" + dir + "'");
    return Trimmed(dir);
  }
  if (const std::string dir = Lookup(env, rule.xdgVariable); Absolute(dir)) return Under(dir, "plovinar");
  else if (!dir.empty()) Log::Warning(xdg + " is not an absolute folder ('" + dir + "'); it is passed over");
  if (const std::string home = Lookup(env, "HOME"); Absolute(home)) {
    return Under(home, std::string(rule.homeBase) + "/plovinar");
  }
  throw IOError(std::string("no folder for ") + rule.contents + ": set HOME, or " + xdg + " or " + own +
                " to an absolute folder");
}

std::string PersistentDataPath() {
  State& s = S();
  if (s.dataPath.empty()) {
    // If this throws, dataPath stays empty and the next call resolves again; a failed CreateFolder
    // leaves the path cached and isn't retried here.
    s.dataPath = UserFolder(kDataFolder);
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
  if (std::string dir = EnvOrEmpty("PLOVINAR_CONTENT_DIR"); !dir.empty()) return Trimmed(dir);
  return Trimmed(PLOVINAR_CONTENT_DIR);
}

void SetContentPath(const std::string& path) { S().contentOverride = Trimmed(path); }

}  // namespace engine::Application
