#pragma once
// PlayerPrefs: the preference store, typed int, float and text values under text keys.
//
// Entries live in memory; Save writes all of them, atomically, to "prefs.json" in the
// persistent data folder as {"ints":{...},"floats":{...},"strings":{...}} (keys sorted), so
// each entry keeps its type across runs. Entries are loaded from that file on first use; a
// missing file means no entries, an unreadable or malformed one is copied aside as
// "prefs.json.bad", logged as a warning and treated as empty (the next Save replaces it). An
// entry that does not fit its group (a fraction or an out-of-range number among the ints) is
// left out with a warning; the others load. A key holds one value of one type: setting it
// with another type replaces the value, and a get with the wrong type returns the default.
// Changes are not written until Save; a failed Save is logged as an error, not thrown.
//
// Main thread only.
#include <string>

namespace engine {

class PlayerPrefs {
 public:
  static void SetInt(const std::string& key, int value);
  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetFloat(const std::string& key, float value);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static void SetString(const std::string& key, const std::string& value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");

  // True when the key holds a value of any type.
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();

  // Writes every entry to the preferences file and counts one flush.
  static void Save();
  // Saves since the start of the run or the last ResetForTests.
  static int FlushCount();

  // Forgets the entries, the flush count and the loaded file; the next access loads from the
  // persistent data folder current at that time. Nothing is written.
  static void ResetForTests();
};

}  // namespace engine
