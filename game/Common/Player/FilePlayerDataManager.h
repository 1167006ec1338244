#pragma once
// FilePlayerDataManager<T>: the JSON file store. The record lives in
// Application::PersistentDataPath() + "/" + filename as compact JSON (engine::JsonRecord rules),
// UTF-8 without a byte-order mark.
//  - SaveData replaces the file atomically (temporary file in the same folder, flushed, renamed
//    over the target), so a failed write never leaves a truncated file. Write failures throw
//    engine::IOError. A record holding a non-finite float (which JSON cannot hold) is not
//    written at all: engine::JsonError names the field, and the file keeps its content.
//  - LoadData returns null when no file exists (not an error). A file that cannot be read or
//    parsed, or that holds a value of the wrong type for its field, is first copied aside as
//    "<filename>.bad" (engine::File::KeepBadCopy), so the player's data survives a caller that
//    falls back to defaults; then the error (engine::IOError or engine::JsonError) is rethrown
//    to the caller. A file that cannot be parsed and cannot be copied either throws
//    engine::IOError instead, as a file that cannot be read does, so that the caller leaves it.
#include <exception>
#include <memory>
#include <string>
#include <type_traits>

#include "Common/Player/NonFiniteFieldFinder.h"
#include "Common/Player/PlayerDataManager.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/storage/Application.h"
#include "engine/storage/File.h"
#include "engine/storage/JsonRecord.h"

namespace Common::Player {

template <class T>
class FilePlayerDataManager : public PlayerDataManager<T> {
 public:
  void SaveData(const T& data, const std::string& filename) override {
    const std::string nonFinite = FindNonFiniteField(data);
    if (!nonFinite.empty())
      throw engine::JsonError("'" + filename + "' not saved: " + nonFinite + " is not a finite number");
    engine::File::WriteAllTextAtomic(PathOf(filename), engine::JsonRecord::ToJson(data));
  }

  std::shared_ptr<T> LoadData(const std::string& filename) override {
    const std::string path = PathOf(filename);
    if (!engine::File::Exists(path)) return nullptr;
    try {
      const std::string text = engine::File::ReadAllText(path);
      // A record type without a construction without arguments is made through its
      // engine::RecordInit constructor (every field at its default), as the JSON reader does.
      std::shared_ptr<T> record = engine::MakeBlankRecord<T>();
      engine::JsonRecord::FromJsonOverwrite(text, *record);
      return record;
    } catch (const engine::IOError&) {
      // Most likely unreadable for the copy too; tried all the same.
      try {
        engine::File::KeepBadCopy(path);
      } catch (const engine::IOError& e) {
        engine::Log::Warning(std::string("Could not keep a copy of the unreadable save: ") + e.what());
      }
      throw;
    } catch (const engine::JsonError& error) {
      try {
        engine::File::KeepBadCopy(path);
      } catch (const engine::IOError& copyError) {
        throw engine::IOError("'" + filename + "' cannot be read (" + error.what() + ") and no copy of it can be kept: " +
                              copyError.what());
      }
      throw;
    }
  }

 private:
  static std::string PathOf(const std::string& filename) {
    return engine::Application::PersistentDataPath() + "/" + filename;
  }
};

}  // namespace Common::Player
