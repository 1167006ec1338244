/*
 * Turns JSON text into typed C++ values and throws a JsonError naming the file and the member path
 * as soon as a value does not fit. The reader parses the text into a tree, and Root hands out a
 * ContentValue for its top. Object checks the member names before it gives a ContentObject, whose
 * lookups return further ContentValues. Each step down extends the path, so an error can say where
 * it arose without searching. The values point at the file name the reader owns, so the reader
 * must outlive them.
 */
#include "engine/storage/ContentReader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Errors.h"
#include "engine/storage/File.h"

namespace engine {
namespace {

// Member names and string values in error texts: quoted, control characters escaped, cut short.
std::string Quoted(std::string_view text) {
  std::string out = "\"";
  // The limit counts input bytes before escaping, so 64 control characters still print as 256
  // characters.
  const std::size_t shown = std::min<std::size_t>(text.size(), 64);
  for (std::size_t i = 0; i < shown; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // Bytes from 0x80 up pass unchanged, which keeps UTF-8 text readable; a line feed becomes
    // \x0a.
    if (c < 0x20 || c == 0x7F || c == '"' || c == '\\') {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    } else {
      out += static_cast<char>(c);
    }
  }
  if (shown < text.size()) out += "...";
  return out + "\"";
}

}  // namespace

void ContentValue::Fail(const std::string& what) const {
  throw JsonError(*_file + ": " + (_path.empty() ? std::string("the top level") : _path) + ": " + what);
}

std::string ContentValue::Describe() const {
  if (_value.IsString()) return "the string " + Quoted(_value.String());
  if (_value.IsNumber()) return std::string(_value.NumberText().substr(0, 64));
  if (_value.IsBoolean()) return _value.Boolean() ? "true" : "false";
  return JsonTree::KindName(_value.kind());
}

std::string ContentValue::String() const {
  if (!_value.IsString()) Fail("a string is expected, not " + Describe());
  return std::string(_value.String());
}

int ContentValue::Int() const {
  if (!_value.IsNumber()) Fail("an integer is expected, not " + Describe());
  constexpr auto kMin = std::numeric_limits<int>::min();
  constexpr auto kMax = std::numeric_limits<int>::max();
  if (std::uint64_t u = 0; _value.GetUnsigned(u)) {
    // Compared as unsigned 64-bit, so a huge value cannot wrap into range: 2147483647 passes and
    // 2147483648 fails.
    if (u > static_cast<std::uint64_t>(kMax)) Fail(Describe() + " is not a 32-bit integer");
    return static_cast<int>(u);
  }
  if (std::int64_t i = 0; _value.GetSigned(i)) {
    // The lower bound is enough here, because non-negative integers were already taken by
    // GetUnsigned above.
    if (i < kMin) Fail(Describe() + " is not a 32-bit integer");
    return static_cast<int>(i);
  }
  Fail(Describe() + " is not a 32-bit integer");
}

bool ContentValue::Bool() const {
  if (!_value.IsBoolean()) Fail("true or false is expected, not " + Describe());
  return _value.Boolean();
}

float ContentValue::Float() const {
  if (!_value.IsNumber()) Fail("a number is expected, not " + Describe());
  const double value = _value.Double();
  // Above the halfway point past the largest float a number would round to infinity.
  constexpr double kOverflow = 0x1.ffffffp127;
  // The bound itself is refused too, since a tie rounds to even, which here means infinity.
  // 3.4028235e38 passes and 1e39 fails.
  if (!std::isfinite(value) || std::fabs(value) >= kOverflow) Fail(Describe() + " is out of the float range");
  return static_cast<float>(value);
}

std::vector<ContentValue> ContentValue::Elements() const {
  if (!_value.IsArray()) Fail("an array is expected, not " + Describe());
  std::vector<ContentValue> elements;
  elements.reserve(_value.Size());
  _value.ForEachElement([&](const JsonTree::Value& element) {
    // The size before the insertion is the element's index, so the first element of "items" gets
    // the path "items[0]".
    elements.emplace_back(element, _file, _path + "[" + std::to_string(elements.size()) + "]");
  });
  return elements;
}

ContentObject ContentValue::Object(std::initializer_list<std::string_view> allowed) const {
  return Object(std::vector<std::string_view>(allowed));
}

ContentObject ContentValue::Object(const std::vector<std::string_view>& allowed) const {
  if (!_value.IsObject()) Fail("an object is expected, not " + Describe());
  // Names must match exactly, and an empty list admits only an empty object. A listed name that is
  // absent passes here; Member reports it when it is asked for.
  _value.ForEachMember([&](std::string_view key, const JsonTree::Value&) {
    if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) Fail("unknown member " + Quoted(key));
  });
  return ContentObject(*this);
}

std::string ContentObject::PathOf(std::string_view key) const {
  return _self._path.empty() ? std::string(key) : _self._path + "." + std::string(key);
}

bool ContentObject::Has(std::string_view key) const { return Find(key).has_value(); }

// Only absence gives nullopt; a member holding null is found and then fails in the typed getters.
std::optional<ContentValue> ContentObject::Find(std::string_view key) const {
  JsonTree::Members members(_self._value);
  const std::optional<JsonTree::Value> found = members.Find(key);
  if (!found) return std::nullopt;
  return ContentValue(*found, _self._file, PathOf(key));
}

ContentValue ContentObject::Member(std::string_view key) const {
  std::optional<ContentValue> found = Find(key);
  // The error carries this object's path, with the missing key named in the message.
  if (!found) Fail("the member " + Quoted(key) + " is missing");
  return std::move(*found);
}

// The fallback covers absence only: a present member of the wrong type still throws. The three
// overloads below work the same way.
std::string ContentObject::String(std::string_view key, const std::string& fallback) const {
  const std::optional<ContentValue> found = Find(key);
  return found ? found->String() : fallback;
}

int ContentObject::Int(std::string_view key, int fallback) const {
  const std::optional<ContentValue> found = Find(key);
  return found ? found->Int() : fallback;
}

bool ContentObject::Bool(std::string_view key, bool fallback) const {
  const std::optional<ContentValue> found = Find(key);
  return found ? found->Bool() : fallback;
}

float ContentObject::Float(std::string_view key, float fallback) const {
  const std::optional<ContentValue> found = Find(key);
  return found ? found->Float() : fallback;
}

std::vector<ContentValue> ContentObject::Array(std::string_view key, bool optional) const {
  if (optional && !Has(key)) return {};
  return Member(key).Elements();
}

bool ContentReader::EscapesFolder(std::string_view path) {
  std::size_t start = 0;
  // The bound is inclusive so that an empty last part is handled, and the loop ends once start
  // passes the size. For "a/.." the parts are "a" and "..", so the result is true; "a..b" is one
  // part and gives false.
  while (start <= path.size()) {
    std::size_t end = path.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = path.size();
    if (path.substr(start, end - start) == "..") return true;
    start = end + 1;
  }
  return false;
}

ContentReader ContentReader::FromFile(const std::string& path) {
  // Checked before the file is opened, so a refused path is never read.
  if (EscapesFolder(path)) throw JsonError(path + ": a content path may not contain \"..\"");
  return ContentReader(path, File::ReadAllText(path));
}

ContentReader::ContentReader(std::string name, std::string text)
    : _name(std::make_unique<std::string>(std::move(name))), _text(std::make_unique<std::string>(std::move(text))) {
  try {
    // Parsed in the body rather than the initialiser list, so that the catch can put the file name
    // before the parser's message. The text is already in its final place on the heap by then.
    _tree = std::make_unique<JsonTree>(*_text, JsonTree::Numbers::KeepOverflow);
  } catch (const JsonError& error) {
    throw JsonError(*_name + ": " + error.what());
  }
}

ContentValue ContentReader::Root() const { return ContentValue(_tree->Root(), _name.get(), ""); }

ContentObject ContentReader::Root(std::initializer_list<std::string_view> allowed) const {
  return Root().Object(allowed);
}

}  // namespace engine
