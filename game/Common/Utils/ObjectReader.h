#pragma once
// ObjectReader: reads the members of one JSON object of a content file, strictly: the object
// may hold only the listed keys, a member that is missing or of the wrong kind is an error
// (engine::JsonError naming where it is), so typing mistakes in content do not pass silently.
#include <algorithm>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Errors.h"

namespace Common::Utils {

class ObjectReader {
 public:
  ObjectReader(const nlohmann::json& object, std::string where, const std::vector<std::string_view>& allowed)
      : _object(object), _where(std::move(where)) {
    if (!_object.is_object()) Fail("is not an object");
    for (const auto& [key, value] : _object.items()) {
      if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) Fail("has an unknown member \"" + key + "\"");
    }
  }

  std::string String(std::string_view key) const {
    const nlohmann::json& value = Member(key);
    if (!value.is_string()) Fail("member \"" + std::string(key) + "\" is not a string");
    return value.get<std::string>();
  }

  int Int(std::string_view key) const {
    const nlohmann::json& value = Member(key);
    if (!value.is_number_integer() || value.get<long long>() < std::numeric_limits<int>::min() ||
        value.get<long long>() > std::numeric_limits<int>::max()) {
      Fail("member \"" + std::string(key) + "\" is not a 32-bit integer");
    }
    return value.get<int>();
  }

  bool Bool(std::string_view key) const {
    const nlohmann::json& value = Member(key);
    if (!value.is_boolean()) Fail("member \"" + std::string(key) + "\" is not true or false");
    return value.get<bool>();
  }

  // The array at key, or an empty one when optional and missing.
  const nlohmann::json& Array(std::string_view key, bool optional = false) const {
    static const nlohmann::json empty = nlohmann::json::array();
    if (optional && !Has(key)) return empty;
    const nlohmann::json& value = Member(key);
    if (!value.is_array()) Fail("member \"" + std::string(key) + "\" is not an array");
    return value;
  }

  // A number (integer or not) as a float.
  float Float(std::string_view key) const {
    const nlohmann::json& value = Member(key);
    if (!value.is_number()) Fail("member \"" + std::string(key) + "\" is not a number");
    return value.get<float>();
  }

  // The raw member at key (it must be there).
  const nlohmann::json& Value(std::string_view key) const { return Member(key); }

  bool Has(std::string_view key) const { return _object.contains(key); }
  const std::string& where() const { return _where; }

  [[noreturn]] void Fail(const std::string& what) const { throw engine::JsonError(_where + " " + what); }

 private:
  const nlohmann::json& Member(std::string_view key) const {
    const auto it = _object.find(key);
    if (it == _object.end()) Fail("lacks the member \"" + std::string(key) + "\"");
    return *it;
  }

  const nlohmann::json& _object;
  std::string _where;
};

}  // namespace Common::Utils
