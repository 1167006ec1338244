#include "engine/storage/JsonRecord.h"

#include <charconv>
#include <cmath>

#include "engine/core/Utf8.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Builds a DOM like nlohmann's own parser, with one difference in number_float: a double
// that lies exactly halfway between two floats is moved one step toward the float that the
// number's text itself rounds to (JsonTree::TowardTextFloat), so that a float field reads back
// what the writer wrote.
class DomBuilder final : public nlohmann::json_sax<Json> {
 public:
  explicit DomBuilder(Json& root) : _root(root) {}

  bool null() override { return Add(Json(nullptr)); }
  bool boolean(bool value) override { return Add(Json(value)); }
  bool number_integer(number_integer_t value) override { return Add(Json(value)); }
  bool number_unsigned(number_unsigned_t value) override { return Add(Json(value)); }
  bool number_float(number_float_t value, const string_t& text) override {
    return Add(Json(JsonTree::TowardTextFloat(value, text)));
  }
  bool string(string_t& value) override { return Add(Json(std::move(value))); }
  bool binary(binary_t& value) override { return Add(Json::binary(std::move(value))); }
  bool start_object(std::size_t) override {
    _stack.push_back(Add(Json::object()));
    return true;
  }
  bool key(string_t& name) override {
    _slot = &(*_stack.back())[name];
    return true;
  }
  bool end_object() override {
    _stack.pop_back();
    return true;
  }
  bool start_array(std::size_t) override {
    _stack.push_back(Add(Json::array()));
    return true;
  }
  bool end_array() override {
    _stack.pop_back();
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& error) override {
    std::string message = error.what();
    // Drops the library's "[json.exception.parse_error.101] " tag.
    if (!message.empty() && message.front() == '[') {
      if (const auto close = message.find("] "); close != std::string::npos) message.erase(0, close + 2);
    }
    throw JsonError("invalid JSON: " + message);
  }

 private:
  // Stores value where the parser is (root, array element or object member); returns it.
  // Pointers stay valid: a container on the stack only grows while it is the innermost one.
  Json* Add(Json&& value) {
    if (_stack.empty()) {
      _root = std::move(value);
      return &_root;
    }
    Json& top = *_stack.back();
    if (top.is_array()) {
      top.push_back(std::move(value));
      return &top.back();
    }
    *_slot = std::move(value);
    return _slot;
  }

  Json& _root;
  std::vector<Json*> _stack;
  Json* _slot = nullptr;
};

template <class N>
void AppendChars(std::string& out, N value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

}  // namespace

void JsonRecord::WriteString(std::string& out, std::string_view text) {
  // Ill-formed UTF-8 (a Latin-1 byte, say) would make every reader refuse the whole file.
  if (!Utf8::IsValid(text)) {
    WriteString(out, Utf8::Valid(text));
    return;
  }
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  size_t plain = 0;  // start of the run of characters copied as they are
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    out.append(text.data() + plain, i - plain);
    plain = i + 1;
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        out += "\\u00";
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
    }
  }
  out.append(text.data() + plain, text.size() - plain);
  out += '"';
}

void JsonRecord::WriteFloat(std::string& out, float value) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  AppendChars(out, value);
}

void JsonRecord::WriteDouble(std::string& out, double value) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  AppendChars(out, value);
}

void JsonRecord::WriteInteger(std::string& out, long long value) { AppendChars(out, value); }

void JsonRecord::WriteInteger(std::string& out, unsigned long long value) { AppendChars(out, value); }

nlohmann::json JsonRecord::Parse(std::string_view text) {
  Json root;
  DomBuilder builder(root);
  Json::sax_parse(text.begin(), text.end(), &builder);
  return root;
}

float JsonRecord::ToFloat(double value) {
  // Beyond the halfway point above the largest float a number rounds to infinity; converting
  // such a double with a cast would be undefined.
  constexpr double kOverflow = 0x1.ffffffp127;
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  if (std::fabs(value) >= kOverflow) return value > 0 ? kInfinity : -kInfinity;
  return static_cast<float>(value);
}

void JsonRecord::ThrowMismatch(const record_detail::Where& where, std::string_view expected, JsonTree::Kind actual) {
  std::vector<const record_detail::Where*> chain;
  for (const record_detail::Where* w = &where; w && w->parent; w = w->parent) chain.push_back(w);
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if ((*it)->key.empty() && (*it)->parent) {
      path += "[" + std::to_string((*it)->index) + "]";
    } else {
      if (!path.empty()) path += '.';
      path += (*it)->key;
    }
  }
  const bool ranged = expected.rfind("an integer", 0) == 0 || expected == "a number in the float range";
  const std::string kind = actual == JsonTree::Kind::Number && ranged ? "a number that does not fit" : JsonTree::KindName(actual);
  throw JsonError("invalid JSON record: " + (path.empty() ? std::string("the top level") : path) + ": " +
                  std::string(expected) + " is expected, not " + kind);
}

void JsonRecord::ThrowNotAnObject(JsonTree::Kind kind) {
  throw JsonError(std::string("invalid JSON record: the top level is ") + JsonTree::KindName(kind) + ", not an object");
}

}  // namespace engine
