/*
 * Finds assets by path in a shared registry and falls back to content files read by registered
 * loaders. The header's templates pass a type_index, which selects loaders, and an isType test,
 * which checks assets. LoadAny serves one path and caches what it loads; LoadAllAny lists a
 * folder, sends the paths it finds through LoadAny, then collects the matches from the registry.
 */
#include "engine/storage/Resources.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/Application.h"
#include "engine/storage/ContentReader.h"
#include "engine/storage/File.h"

namespace engine {
namespace {

struct LoaderEntry {
  std::type_index type;
  std::vector<std::string> extensions;  // without the leading '.'
  Resources::Loader<Object> loader;
};

struct State {
  // Path -> assets in registration (or loading) order. A sorted map, so LoadAll walks the paths
  // in sorted order.
  std::map<std::string, std::vector<std::shared_ptr<Object>>> assets;
  std::vector<LoaderEntry> loaders;
};

State& S() {
  static State state;
  return state;
}

// isType is a dynamic_cast test, so an asset of a class derived from the wanted type matches too.
// The first match wins: registering a second asset of the same type does not replace it.
Object* FindRegistered(const State& s, const std::string& path, bool (*isType)(const Object*)) {
  const auto it = s.assets.find(path);
  if (it == s.assets.end()) return nullptr;
  for (const auto& asset : it->second) {
    if (isType(asset.get())) return asset.get();
  }
  return nullptr;
}

// Compares exact types, unlike isType: a loader registered for a derived class is not used when
// its base is requested.
bool HasLoaderFor(const State& s, std::type_index type, const std::string& extension) {
  return std::any_of(s.loaders.begin(), s.loaders.end(), [&](const LoaderEntry& entry) {
    return entry.type == type &&
           std::find(entry.extensions.begin(), entry.extensions.end(), extension) != entry.extensions.end();
  });
}

// Resource paths name files inside the content folder; a ".." segment could reach outside it.
bool RefusedPath(const std::string& path) {
  if (!ContentReader::EscapesFolder(path)) return false;
  Log::Warning("Resources: a resource path may not contain \"..\": '" + path + "'");
  return true;
}

}  // namespace

void Resources::Register(const std::string& path, std::shared_ptr<Object> asset) {
  if (!asset) return;
  S().assets[path].push_back(std::move(asset));
}

Object* Resources::LoadAny(const std::string& path, std::type_index type, IsType isType) {
  State& s = S();
  if (Object* found = FindRegistered(s, path, isType)) return found;
  // Checked after the registry, so an asset registered under a path with ".." is still found; the
  // file search is what gets refused.
  if (RefusedPath(path)) return nullptr;
  const std::string base = Application::ContentPath() + "/" + path;
  for (const LoaderEntry& entry : s.loaders) {
    if (entry.type != type) continue;
    for (const std::string& extension : entry.extensions) {
      const std::string file = base + "." + extension;
      if (!File::Exists(file)) continue;
      std::shared_ptr<Object> asset;
      try {
        asset = entry.loader(file, path);
      } catch (const std::exception& error) {
        Log::Error("Resources: cannot load '" + file + "': " + error.what());
        // A failed file does not end the search: the next extension or loader still gets its turn.
        continue;
      }
      if (!asset || !isType(asset.get())) continue;
      Object* loaded = asset.get();
      s.assets[path].push_back(std::move(asset));
      return loaded;
    }
  }
  return nullptr;
}

std::vector<Object*> Resources::LoadAllAny(const std::string& folder, std::type_index type, IsType isType) {
  namespace fs = std::filesystem;
  if (RefusedPath(folder)) return {};
  std::string prefix = folder;
  while (!prefix.empty() && prefix.back() == '/') prefix.pop_back();
  // The closing slash keeps siblings out: "UI/" matches "UI/a" but not "UIExtra/a". An empty
  // prefix matches every path.
  if (!prefix.empty()) prefix += '/';

  // Resource paths of the content files that a loader for this type reads.
  const fs::path content = Application::ContentPath();
  const fs::path root = content / prefix;
  std::set<std::string> paths;
  std::error_code error;
  if (fs::is_directory(root, error)) {
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
      if (!it->is_regular_file(error)) continue;
      const std::string relative = it->path().lexically_relative(content).generic_string();
      const auto dot = relative.find_last_of('.');
      const auto slash = relative.find_last_of('/');
      // Skips files without an extension, dots in folder names, and names whose last dot comes
      // first: "UI/.x" has slash 2 and dot 3, so 3 <= 3 skips it. "UI/a.png" has dot 4 and gives
      // path "UI/a" and extension "png".
      if (dot == std::string::npos || dot == 0 || (slash != std::string::npos && dot <= slash + 1)) continue;
      if (HasLoaderFor(S(), type, relative.substr(dot + 1))) paths.insert(relative.substr(0, dot));
    }
    if (error) Log::Warning("Resources: cannot list '" + root.string() + "': " + error.message());
  }
  for (const std::string& path : paths) LoadAny(path, type, isType);

  std::vector<Object*> found;
  const State& s = S();
  // Paths with a common prefix are neighbours in the sorted map, so the walk can stop at the first
  // mismatch.
  for (auto it = s.assets.lower_bound(prefix); it != s.assets.end() && it->first.starts_with(prefix); ++it) {
    for (const auto& asset : it->second) {
      if (isType(asset.get())) found.push_back(asset.get());
    }
  }
  return found;
}

void Resources::AddLoader(std::type_index type, std::vector<std::string> extensions, AnyLoader loader) {
  for (std::string& extension : extensions) {
    if (!extension.empty() && extension.front() == '.') extension.erase(0, 1);
  }
  S().loaders.push_back(LoaderEntry{type, std::move(extensions), std::move(loader)});
}

void Resources::Clear() {
  // Moved out first: an asset's destructor may use Resources.
  State old = std::move(S());
  // Puts a fresh state in place before old is destroyed at the closing brace, so such a destructor
  // meets an empty registry.
  S() = State();
}

}  // namespace engine
