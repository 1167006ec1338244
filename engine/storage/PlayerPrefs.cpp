/*
 * Keeps typed preferences in one State that the static methods share. Getters, setters, deletes
 * and Save reach it through Loaded, which reads the JSON file on first use, so edits land on top
 * of what the file held. Load merges the file's three groups into one map of variants, and
 * Serialise splits that map into groups again for Save.
 */
#include "engine/storage/PlayerPrefs.h"

#include <iterator>
#include <map>
#include <stdexcept>
#include <variant>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/storage/Application.h"
#include "engine/storage/File.h"
#include "engine/storage/JsonRecord.h"

namespace engine {
namespace {

using Value = std::variant<int, float, std::string>;

struct State {
  bool loaded = false;
  // Fixed when Load runs, so Save writes to the file that was read even if the data folder changes
  // later.
  std::string path;
  std::map<std::string, Value> entries;
  int flushCount = 0;
};

State& S() {
  static State state;
  return state;
}

// The group names of the file, indexed like Value's alternatives.
constexpr const char* kGroups[] = {"ints", "floats", "strings"};

// A group that is missing or not an object adds nothing. A key already read from an earlier group
// is overwritten: with {"ints":{"a":1},"strings":{"a":"x"}} the key a ends up holding the text x.
template <class T>
void ReadGroup(const nlohmann::json& file, const char* group, std::map<std::string, Value>& entries) {
  const auto it = file.find(group);
  if (it == file.end() || !it->is_object()) return;
  for (const auto& [key, json] : it->items()) {
    // A value that does not fit its group (a string among the ints, a fraction or a number out
    // of the int range, a float beyond the float range) is left out rather than read as a
    // default; the other entries still load.
    T value{};
    try {
      JsonRecord::ReadValue(json, value);
    } catch (const JsonError&) {
      Log::Warning("PlayerPrefs: the entry \"" + key + "\" of '" + S().path + "' does not fit its type; left out");
      continue;
    }
    entries[key] = std::move(value);
  }
}

void Load(State& s) {
  // Set before the read, so a missing or damaged file is not tried again on the next access.
  s.loaded = true;
  s.path = Application::PersistentDataPath() + "/prefs.json";
  s.entries.clear();
  if (!File::Exists(s.path)) return;
  try {
    const nlohmann::json file = JsonRecord::Parse(File::ReadAllText(s.path));
    if (!file.is_object()) throw JsonError("the top level is not an object");
    ReadGroup<int>(file, kGroups[0], s.entries);
    ReadGroup<float>(file, kGroups[1], s.entries);
    ReadGroup<std::string>(file, kGroups[2], s.entries);
  } catch (const std::exception& error) {
    // The failure may come after some groups were read; dropping their entries makes the store
    // start empty rather than half filled.
    s.entries.clear();
    // The next Save replaces the file: keep the damaged one aside first, as the file store does.
    std::string kept = " (kept as '" + s.path + ".bad')";
    try {
      File::KeepBadCopy(s.path);
    } catch (const IOError& copyError) {
      kept = std::string(" (no copy kept: ") + copyError.what() + ")";
    }
    Log::Warning("PlayerPrefs: cannot read '" + s.path + "', starting empty" + kept + ": " + error.what());
  }
}

State& Loaded() {
  State& s = S();
  if (!s.loaded) Load(s);
  return s;
}

template <class T>
T Get(const std::string& key, T defaultValue) {
  const State& s = Loaded();
  const auto it = s.entries.find(key);
  if (it == s.entries.end()) return defaultValue;
  // Null when the key holds another type: an int is not converted for a float request.
  const T* value = std::get_if<T>(&it->second);
  return value ? *value : defaultValue;
}

// Goes over the whole map once per group, taking the entries whose variant index equals the
// group's. An int a=1 and a text b=x give {"ints":{"a":1},"floats":{},"strings":{"b":"x"}}; a
// group without entries is still written.
std::string Serialise(const std::map<std::string, Value>& entries) {
  std::string out = "{";
  for (size_t group = 0; group < std::size(kGroups); ++group) {
    if (group > 0) out += ',';
    JsonRecord::WriteString(out, kGroups[group]);
    out += ":{";
    bool first = true;
    for (const auto& [key, value] : entries) {
      if (value.index() != group) continue;
      if (!first) out += ',';
      first = false;
      JsonRecord::WriteString(out, key);
      out += ':';
      std::visit([&out](const auto& v) { JsonRecord::WriteValue(out, v); }, value);
    }
    out += '}';
  }
  out += '}';
  return out;
}

}  // namespace

void PlayerPrefs::SetInt(const std::string& key, int value) { Loaded().entries[key] = value; }

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) { return Get<int>(key, defaultValue); }

void PlayerPrefs::SetFloat(const std::string& key, float value) { Loaded().entries[key] = value; }

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) { return Get<float>(key, defaultValue); }

void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Loaded().entries[key] = value; }

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  return Get<std::string>(key, defaultValue);
}

bool PlayerPrefs::HasKey(const std::string& key) { return Loaded().entries.count(key) > 0; }

void PlayerPrefs::DeleteKey(const std::string& key) { Loaded().entries.erase(key); }

// Loading first sets the loaded flag, so a later access cannot bring the file's entries back.
void PlayerPrefs::DeleteAll() { Loaded().entries.clear(); }

void PlayerPrefs::Save() {
  State& s = Loaded();
  // Counted before the write, so a failed save counts too.
  ++s.flushCount;
  try {
    File::WriteAllTextAtomic(s.path, Serialise(s.entries));
  } catch (const IOError& error) {
    Log::Error(std::string("PlayerPrefs: cannot save: ") + error.what());
  }
}

int PlayerPrefs::FlushCount() { return S().flushCount; }

void PlayerPrefs::ResetForTests() { S() = State(); }

}  // namespace engine
