#pragma once
// ContentReader: the strict reader of the authored JSON content files (item catalogue, economy
// defaults, shop updates, animation clips, tutorial stages).
//
// Authored content is read by its loader and is never rewritten, so anything the loader does not
// expect is a mistake in the file and an error, never a silent default:
//   - an object may hold only the members its reader lists (ContentValue::Object);
//   - a member or element of the wrong JSON type is an error;
//   - Int takes only an integer (no fraction, no exponent) inside the 32-bit range;
//   - Float takes only a finite number inside the float range (1e39 or 1e400 are errors);
//   - a missing required member is an error; optional members have their reader's default.
// Every error is a JsonError whose text starts with the file and the member's path, e.g.
//   "content/Economy/DefaultCurrency.json: coinCurrent: 18446744073709551615 is not a 32-bit integer"
// and the parse errors of the text carry the file, line and column.
//
// A ContentReader owns the text and its tree; the values it hands out are valid while it lives.
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/JsonTree.h"

namespace engine {

class ContentObject;

// One value of a content file, with the path that names it in errors.
class ContentValue {
 public:
  ContentValue(const JsonTree::Value& value, const std::string* file, std::string path)
      : _value(value), _file(file), _path(std::move(path)) {}

  bool IsNull() const { return _value.IsNull(); }
  bool IsString() const { return _value.IsString(); }
  bool IsNumber() const { return _value.IsNumber(); }
  bool IsArray() const { return _value.IsArray(); }
  bool IsObject() const { return _value.IsObject(); }

  std::string String() const;
  int Int() const;
  bool Bool() const;
  float Float() const;
  // The elements of an array.
  std::vector<ContentValue> Elements() const;
  // This value as an object that may hold only the listed members.
  ContentObject Object(std::initializer_list<std::string_view> allowed) const;
  ContentObject Object(const std::vector<std::string_view>& allowed) const;

  // The member's path within the file ("items[2].name"; "" for the top level).
  const std::string& path() const { return _path; }
  // Throws JsonError "<file>: <path>: <what>".
  [[noreturn]] void Fail(const std::string& what) const;

 private:
  friend class ContentObject;
  std::string Describe() const;

  JsonTree::Value _value;
  const std::string* _file;
  std::string _path;
};

// An object of a content file whose members were checked against the allowed list.
class ContentObject {
 public:
  bool Has(std::string_view key) const;
  // The member; a missing one is an error.
  ContentValue Member(std::string_view key) const;
  std::optional<ContentValue> Find(std::string_view key) const;

  // Required members of a type.
  std::string String(std::string_view key) const { return Member(key).String(); }
  int Int(std::string_view key) const { return Member(key).Int(); }
  bool Bool(std::string_view key) const { return Member(key).Bool(); }
  float Float(std::string_view key) const { return Member(key).Float(); }
  // Optional members: the fallback when the member is missing.
  std::string String(std::string_view key, const std::string& fallback) const;
  int Int(std::string_view key, int fallback) const;
  bool Bool(std::string_view key, bool fallback) const;
  float Float(std::string_view key, float fallback) const;
  // The elements of the array at key; with optional set a missing member gives none.
  std::vector<ContentValue> Array(std::string_view key, bool optional = false) const;

  const ContentValue& value() const { return _self; }
  [[noreturn]] void Fail(const std::string& what) const { _self.Fail(what); }

 private:
  friend class ContentValue;
  explicit ContentObject(ContentValue self) : _self(std::move(self)) {}
  std::string PathOf(std::string_view key) const;

  ContentValue _self;
};

class ContentReader {
 public:
  // Reads the file. Throws IOError when it cannot be read, JsonError when it is not valid JSON.
  // A path with a ".." part is refused (JsonError): content names files inside the content
  // folder only.
  static ContentReader FromFile(const std::string& path);
  // Parses text that came from the file named name (used in errors).
  ContentReader(std::string name, std::string text);

  ContentReader(ContentReader&&) noexcept = default;
  ContentReader& operator=(ContentReader&&) noexcept = default;

  // The top-level value, and the top level as an object with the listed members.
  ContentValue Root() const;
  ContentObject Root(std::initializer_list<std::string_view> allowed) const;

  const std::string& name() const { return *_name; }

  // True when path has a ".." part ("a/../b", "../a", "a/.."); such paths are refused.
  static bool EscapesFolder(std::string_view path);

 private:
  // Kept on the heap so that values keep pointing at them when the reader moves.
  std::unique_ptr<std::string> _name;
  std::unique_ptr<std::string> _text;
  std::unique_ptr<JsonTree> _tree;
};

}  // namespace engine
