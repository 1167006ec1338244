#pragma once
// Resources: assets by resource path ("UriImage/no_image": '/'-separated, no extension).
//
// An asset comes from one of two places:
//   - registered by code (Register), e.g. the data assets a scene builder authors;
//   - loaded from the content folder by a content loader registered for its type: the resource
//     path "UriImage/no_image" with a loader for extension "png" reads the file
//     ContentPath()/UriImage/no_image.png.
// The registry keeps every registered or loaded asset alive and hands out Refs; a loaded asset
// is cached under its path, so each file is loaded once. A loader that throws is logged as an
// error and counts as "not found".
//
// Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class Resources {
 public:
  template <class T>
  using Loader = std::function<std::shared_ptr<T>(const std::string& filePath, const std::string& resourcePath)>;

  // Adds asset under path (several assets may share a path, e.g. of different types). The
  // registry keeps it alive. A null asset is ignored.
  static void Register(const std::string& path, std::shared_ptr<Object> asset);

  // The asset at path whose dynamic type is T (the first registered), else the first file that
  // a loader for T reads (loaders in registration order, each loader's extensions in order),
  // cached. Unset when there is none.
  template <class T>
  static Ref<T> Load(const std::string& path);

  // Every asset of type T under folder ("" for all): the registered and cached ones whose path
  // starts with folder + "/", and those that the loaders for T read from the files under
  // ContentPath()/folder (subfolders included). Sorted by path (registration order within a
  // path); each file is loaded once, and a path that already holds a T loads no file.
  template <class T>
  static std::vector<Ref<T>> LoadAll(const std::string& folder);

  // Adds a content loader for assets of type T, used for files with one of the extensions
  // (given with or without the leading '.').
  template <class T>
  static void RegisterLoader(std::vector<std::string> extensions, Loader<T> loader);

  // Drops every registered and cached asset and every loader (tests).
  static void Clear();

 private:
  using IsType = bool (*)(const Object*);
  using AnyLoader = Loader<Object>;

  static Object* LoadAny(const std::string& path, std::type_index type, IsType isType);
  static std::vector<Object*> LoadAllAny(const std::string& folder, std::type_index type, IsType isType);
  static void AddLoader(std::type_index type, std::vector<std::string> extensions, AnyLoader loader);

  template <class T>
  static bool Is(const Object* object) {
    return dynamic_cast<const T*>(object) != nullptr;
  }
};

template <class T>
Ref<T> Resources::Load(const std::string& path) {
  static_assert(std::is_base_of_v<Object, T>, "Resources::Load: T must be an engine Object");
  Object* object = LoadAny(path, std::type_index(typeid(T)), &Is<T>);
  return Ref<T>(object ? dynamic_cast<T*>(object) : nullptr);
}

template <class T>
std::vector<Ref<T>> Resources::LoadAll(const std::string& folder) {
  static_assert(std::is_base_of_v<Object, T>, "Resources::LoadAll: T must be an engine Object");
  std::vector<Ref<T>> assets;
  for (Object* object : LoadAllAny(folder, std::type_index(typeid(T)), &Is<T>)) {
    assets.emplace_back(dynamic_cast<T*>(object));
  }
  return assets;
}

template <class T>
void Resources::RegisterLoader(std::vector<std::string> extensions, Loader<T> loader) {
  static_assert(std::is_base_of_v<Object, T>, "Resources::RegisterLoader: T must be an engine Object");
  AddLoader(std::type_index(typeid(T)), std::move(extensions),
            [loader = std::move(loader)](const std::string& filePath, const std::string& resourcePath) {
              return std::shared_ptr<Object>(loader(filePath, resourcePath));
            });
}

}  // namespace engine
