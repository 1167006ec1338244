/*
 * Checks JSON text in one pass and turns it into a flat vector of nodes in text order, with a
 * container before its contents and a key before its value. Numbers and escape-free strings are
 * kept as offset and length into the text, while strings with escapes are decoded into one shared
 * buffer. The parser tracks open containers on its own stack and fills in a container's node when
 * it closes. Numbers are converted only when a reader asks, except for an overflow check during
 * parsing. Malformed input ends in a JsonError.
 */
#include "engine/storage/JsonTree.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "engine/core/Errors.h"

namespace engine {
namespace {

// Bytes a string copies as they are: printable ASCII other than '"' and '\\'.
constexpr std::array<bool, 256> kPlainStringByte = [] {
  std::array<bool, 256> table{};
  // Control characters and bytes from 0x80 up stay false, so the scanning loops stop there and
  // hand them to the slower checks. 0x7F counts as plain, since JSON doesn't require it to be
  // escaped.
  for (int c = 0x20; c < 0x80; ++c) table[c] = c != '"' && c != '\\';
  return table;
}();

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Expects a code point up to U+10FFFF that is no surrogate; the string parser rejects lone
// surrogates before calling. U+20AC, for example, takes the three-byte branch and becomes E2 82
// AC.
void AppendUtf8(std::string& out, std::uint32_t codePoint) {
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xC0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    out += static_cast<char>(0xE0 | (codePoint >> 12));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (codePoint >> 18));
    out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

// A 1-in-64 bit for a key; two keys of an object with the same bit may be equal.
std::uint64_t KeyBit(const char* key, std::uint32_t size) {
  // An empty key has no first or last byte to read, and size - 1 would wrap around, so it gets a
  // fixed bit.
  if (size == 0) return 1;
  const auto byte = [key](std::uint32_t i) { return static_cast<unsigned char>(key[i]); };
  // For "id" the sum is 14 + 315 + 100 + 500 = 929, and 929 & 63 gives bit 33. Equal keys always
  // share a bit, but different keys can share one too.
  return std::uint64_t{1} << ((size * 7 + byte(0) * 3 + byte(size / 2) + byte(size - 1) * 5) & 63);
}

// The value a number's text rounds to when the double conversion reports a range error:
// infinity when its magnitude is above the double range (the parser rejects such numbers),
// zero when below.
double OutOfRange(std::string_view text) {
  // Meaningful only after a reported range error: "0e999" would come out as infinity here,
  // although its value is zero.
  const bool negative = text.front() == '-';
  std::size_t i = negative ? 1 : 0;
  long long magnitude = 0;  // decimal exponent of the first significant digit, plus one
  bool significant = false;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    if (text[i] != '0') significant = true;
    if (significant) ++magnitude;
  }
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && IsDigit(text[i]); ++i) {
      // Digits after the first significant one don't move the magnitude. Each zero before it
      // lowers the magnitude by one, so 0.001 ends at -2.
      if (significant) continue;
      if (text[i] != '0') significant = true;
      else --magnitude;
    }
  }
  long long exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    const bool negativeExponent = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    for (; i < text.size(); ++i) {
      // The exponent stops growing once it reaches a billion, so a long run of exponent digits
      // can't overflow it.
      if (exponent < 1'000'000'000) exponent = exponent * 10 + (text[i] - '0');
    }
    if (negativeExponent) exponent = -exponent;
  }
  // "1e400" gives 1 + 400 and so infinity; "1e-400" gives 1 - 400 and so zero. The sign is carried
  // over to both.
  const double value = magnitude + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  return negative ? -value : value;
}

}  // namespace

// Fills the tree it is given and works without recursion, so deep nesting grows the heap-allocated
// stack and not the call stack.
class JsonTree::Parser {
 public:
  Parser(JsonTree& tree, std::string_view text)
      : _tree(tree), _begin(text.data()), _p(text.data()), _end(text.data() + text.size()) {}

  void Run() {
    // No JSON value starts with 0xEF, so that byte must begin a complete byte order mark. Node
    // offsets still count from the start of the text, mark included.
    if (_p != _end && static_cast<unsigned char>(*_p) == 0xEF) {
      if (_end - _p < 3 || static_cast<unsigned char>(_p[1]) != 0xBB || static_cast<unsigned char>(_p[2]) != 0xBF)
        Fail("invalid byte order mark");
      _p += 3;
    }
    // True while the innermost container has just been opened, which means its first element needs
    // no comma. A scalar at the top level leaves the stack empty and ends the loop at once.
    bool opened = Value();
    for (;;) {
      if (_stack.empty()) break;
      Frame& frame = _stack.back();
      SkipSpace();
      const char close = frame.object ? '}' : ']';
      if (_p == _end) Fail(frame.object ? "unexpected end of text; expected ',' or '}'" : "unexpected end of text; expected ',' or ']'");
      if (*_p == close) {
        ++_p;
        Close();
        // The container just closed is itself an element of its parent, so the parent now needs a
        // comma or its own closing bracket.
        opened = false;
        continue;
      }
      if (!opened) {
        if (*_p != ',') Fail(frame.object ? "expected ',' or '}'" : "expected ',' or ']'");
        // A closing bracket isn't looked for again after the comma, so "[1,]" fails in Value and a
        // trailing comma in an object fails in Key.
        ++_p;
      }
      // Must come before Value, which may push onto the stack and leave this reference dangling.
      // An object counts one per key and value pair.
      ++frame.count;
      if (frame.object) Key(frame);
      opened = Value();
    }
    SkipSpace();
    // A NUL after the value counts as the end of the text, and what follows it isn't examined.
    if (_p != _end && *_p != '\0') Fail("unexpected text after the value");
  }

 private:
  struct Frame {
    // An index rather than a pointer, because the node vector may reallocate while the container
    // is open.
    std::uint32_t node;
    std::uint32_t count;
    // The union of the bits of the keys seen so far in this object.
    std::uint64_t keyBits;
    bool object;
    bool maybeDuplicates;
  };

  [[noreturn]] void Fail(const char* what) const {
    // The position is worked out only on failure, by rescanning up to the cursor, so callers place
    // the cursor on the offending character first. Columns count bytes, starting at 1.
    int line = 1;
    const char* lineStart = _begin;
    for (const char* c = _begin; c < _p; ++c) {
      if (*c == '\n') {
        ++line;
        lineStart = c + 1;
      }
    }
    throw JsonError(std::string("invalid JSON: ") + what + " at line " + std::to_string(line) + ", column " +
                    std::to_string(_p - lineStart + 1));
  }

  void SkipSpace() {
    while (_p != _end && (*_p == ' ' || *_p == '\n' || *_p == '\r' || *_p == '\t')) ++_p;
  }

  // The cast loses nothing because the constructor refuses texts whose length doesn't fit.
  std::uint32_t Offset(const char* at) const { return static_cast<std::uint32_t>(at - _begin); }

  std::uint32_t Add(Kind kind, std::uint8_t flags, std::uint32_t size, std::uint32_t pos) {
    _tree._nodes.push_back(Node{kind, flags, size, pos});
    return static_cast<std::uint32_t>(_tree._nodes.size() - 1);
  }

  // Parses the value at the cursor. A scalar is complete on return; for '{' or '[' the
  // container is opened (pushed) and true is returned.
  bool Value() {
    SkipSpace();
    if (_p == _end || *_p == '\0') Fail("unexpected end of text; expected a value");
    switch (*_p) {
      case '{':
      case '[': {
        const bool object = *_p == '{';
        ++_p;
        // Size and end position are still unknown, so they stay zero until Close writes them.
        _stack.push_back(Frame{Add(object ? Kind::Object : Kind::Array, 0, 0, 0), 0, 0, object, false});
        return true;
      }
      case '"': String(); return false;
      case 't': Literal("true", Kind::Boolean, kTrue); return false;
      case 'f': Literal("false", Kind::Boolean, 0); return false;
      case 'n': Literal("null", Kind::Null, 0); return false;
      // Any other character lands here too, and Number rejects it unless it is a digit or a minus
      // sign.
      default: Number(); return false;
    }
  }

  void Close() {
    Frame& frame = _stack.back();
    Node& node = _tree._nodes[frame.node];
    node.size = frame.count;
    // The index just past the container's last descendant, which lets a reader skip the whole
    // subtree. For [1,[2]] the nodes are 0 to 3, and both arrays get 4.
    node.pos = static_cast<std::uint32_t>(_tree._nodes.size());
    if (frame.maybeDuplicates) node.flags |= kMaybeDuplicates;
    _stack.pop_back();
  }

  void Key(Frame& frame) {
    SkipSpace();
    if (_p == _end || *_p != '"') Fail(_p == _end || *_p == '\0' ? "unexpected end of text; expected a key" : "expected a key");
    // String appends the node before the reference is taken, and nothing is appended while it is
    // in use.
    const Node& key = _tree._nodes[String()];
    const std::string_view name = _tree.Text(key);
    const std::uint64_t bit = KeyBit(name.data(), key.size);
    // A repeated bit only marks the object, as the keys may still differ. An unmarked object
    // surely has distinct keys, and duplicates aren't an error here.
    if (frame.keyBits & bit) frame.maybeDuplicates = true;
    frame.keyBits |= bit;
    SkipSpace();
    if (_p == _end || *_p != ':') Fail("expected ':' after a key");
    ++_p;
  }

  void Literal(std::string_view word, Kind kind, std::uint8_t flags) {
    // The character after the word isn't checked here; in "truex" the x is rejected by Run as it
    // looks for a comma, a bracket or the end.
    if (static_cast<std::size_t>(_end - _p) < word.size() || std::memcmp(_p, word.data(), word.size()) != 0)
      Fail("invalid literal");
    _p += word.size();
    Add(kind, flags, 0, 0);
  }

  void Digits() {
    if (_p == _end || !IsDigit(*_p)) Fail("invalid number; expected a digit");
    while (_p != _end && IsDigit(*_p)) ++_p;
  }

  void Number() {
    const char* start = _p;
    std::uint8_t flags = kIntegerSyntax;
    if (*_p == '-') {
      flags |= kNegative;
      ++_p;
    } else if (!IsDigit(*_p)) {
      Fail("invalid literal");
    }
    if (_p != _end && *_p == '0') {
      // A leading zero stands alone, so in "01" the 1 is left over and Run rejects it.
      ++_p;
    } else {
      Digits();
    }
    if (_p != _end && *_p == '.') {
      ++_p;
      Digits();
      // Syntax decides this, not value: 1.0 and 1e2 are not integers for the readers below.
      flags &= ~kIntegerSyntax;
    }
    bool exponent = false;
    if (_p != _end && (*_p == 'e' || *_p == 'E')) {
      ++_p;
      if (_p != _end && (*_p == '+' || *_p == '-')) ++_p;
      Digits();
      flags &= ~kIntegerSyntax;
      exponent = true;
    }
    // A number beyond the double range is an error (only one with an exponent or with more
    // than 300 digits can be).
    if (!_tree._keepOverflow && (exponent || _p - start > 300)) {
      double value = 0;
      // A range error alone isn't enough, because numbers too small for a double report it too and
      // are accepted as zero.
      if (std::from_chars(start, _p, value).ec == std::errc::result_out_of_range &&
          std::isinf(OutOfRange({start, static_cast<std::size_t>(_p - start)}))) {
        _p = start;
        Fail("number overflow");
      }
    }
    Add(Kind::Number, flags, static_cast<std::uint32_t>(_p - start), Offset(start));
  }

  // Checks the UTF-8 sequence whose lead byte is at the cursor and steps over it.
  void Utf8Sequence() {
    const auto lead = static_cast<unsigned char>(*_p);
    int continuation = 0;
    // The narrowed ranges shut out overlong forms (E0, F0), surrogates (ED) and code points above
    // U+10FFFF (F4). ED A0 80 would be U+D800, and it fails because A0 is above 9F.
    unsigned char low = 0x80, high = 0xBF;  // range of the first continuation byte
    if (lead >= 0xC2 && lead <= 0xDF) {
      continuation = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      continuation = 2;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      continuation = 3;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      Fail("invalid string: ill-formed UTF-8 byte");
    }
    ++_p;
    for (int i = 0; i < continuation; ++i, ++_p) {
      if (_p == _end) Fail("invalid string: missing closing quote");
      const auto byte = static_cast<unsigned char>(*_p);
      if (byte < low || byte > high) Fail("invalid string: ill-formed UTF-8 byte");
      // Only the first continuation byte has a narrowed range.
      low = 0x80;
      high = 0xBF;
    }
  }

  // Four hex digits after "\u" at the cursor.
  std::uint32_t Hex4() {
    if (_end - _p < 4) Fail("invalid string: '\\u' must be followed by 4 hex digits");
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      const int digit = HexDigit(_p[i]);
      if (digit < 0) Fail("invalid string: '\\u' must be followed by 4 hex digits");
      value = value << 4 | static_cast<std::uint32_t>(digit);
    }
    _p += 4;
    return value;
  }

  // Parses the string at the cursor (on its opening quote); returns its node.
  std::uint32_t String() {
    ++_p;
    const char* start = _p;
    for (;;) {
      while (_p != _end && kPlainStringByte[static_cast<unsigned char>(*_p)]) ++_p;
      if (_p == _end) Fail("invalid string: missing closing quote");
      const auto c = static_cast<unsigned char>(*_p);
      if (c == '"') {
        ++_p;
        // Without escapes the node points straight into the text, and its size leaves out both
        // quotes.
        return Add(Kind::String, 0, static_cast<std::uint32_t>(_p - 1 - start), Offset(start));
      }
      if (c == '\\') return EscapedString(start);
      if (c < 0x20) Fail("invalid string: control characters must be escaped");
      Utf8Sequence();
    }
  }

  // Goes on with a string that has an escape at the cursor, decoding it into the side buffer.
  std::uint32_t EscapedString(const char* start) {
    std::string& out = _tree._decoded;
    // Decoded strings lie end to end in the buffer, so this one starts at its current end. An
    // escape is always longer than what it decodes to, so these offsets also fit in 32 bits.
    const std::size_t offset = out.size();
    out.append(start, _p);
    for (;;) {
      const char* run = _p;
      while (_p != _end && kPlainStringByte[static_cast<unsigned char>(*_p)]) ++_p;
      out.append(run, _p);
      if (_p == _end) Fail("invalid string: missing closing quote");
      const auto c = static_cast<unsigned char>(*_p);
      if (c == '"') {
        ++_p;
        return Add(Kind::String, kDecoded, static_cast<std::uint32_t>(out.size() - offset),
                   static_cast<std::uint32_t>(offset));
      }
      if (c < 0x20) Fail("invalid string: control characters must be escaped");
      if (c >= 0x80) {
        const char* sequence = _p;
        Utf8Sequence();
        out.append(sequence, _p);
        continue;
      }
      ++_p;  // the backslash
      if (_p == _end) Fail("invalid string: missing closing quote");
      switch (*_p++) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          std::uint32_t codePoint = Hex4();
          if (codePoint >= 0xDC00 && codePoint <= 0xDFFF)
            Fail("invalid string: surrogate U+DC00..U+DFFF must follow U+D800..U+DBFF");
          if (codePoint >= 0xD800 && codePoint <= 0xDBFF) {
            if (_end - _p < 2 || _p[0] != '\\' || _p[1] != 'u')
              Fail("invalid string: surrogate U+D800..U+DBFF must be followed by U+DC00..U+DFFF");
            _p += 2;
            const std::uint32_t low = Hex4();
            if (low < 0xDC00 || low > 0xDFFF)
              Fail("invalid string: surrogate U+D800..U+DBFF must be followed by U+DC00..U+DFFF");
            // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (low - 0xDC00);
          }
          AppendUtf8(out, codePoint);
          break;
        }
        // Steps back so that the error points at the character after the backslash.
        default: --_p; Fail("invalid string: forbidden character after backslash");
      }
    }
  }

  JsonTree& _tree;
  const char* _begin;
  const char* _p;
  const char* _end;
  std::vector<Frame> _stack;
};

JsonTree::JsonTree(std::string_view text, Numbers numbers) : _text(text), _keepOverflow(numbers == Numbers::KeepOverflow) {
  // Offsets, sizes and node indexes are 32 bits wide, so longer texts are refused before any node
  // is made.
  if (text.size() >= std::numeric_limits<std::uint32_t>::max()) throw JsonError("invalid JSON: text too long");
  // Compact record text has about one node per 8 bytes.
  _nodes.reserve(text.size() / 8 + 4);
  Parser(*this, text).Run();
}

const char* JsonTree::KindName(Kind kind) {
  switch (kind) {
    case JsonTree::Kind::Null: return "null";
    case JsonTree::Kind::Boolean: return "a boolean";
    case JsonTree::Kind::Number: return "a number";
    case JsonTree::Kind::String: return "a string";
    case JsonTree::Kind::Array: return "an array";
    case JsonTree::Kind::Object: return "an object";
  }
  return "not a JSON value";
}

// Returns false for any negative number, fraction or exponent, and for integers above
// 18446744073709551615.
bool JsonTree::NumberAsUnsigned(const Node& node, std::uint64_t& out) const {
  if ((node.flags & (kIntegerSyntax | kNegative)) != kIntegerSyntax) return false;
  const char* begin = _text.data() + node.pos;
  return std::from_chars(begin, begin + node.size, out).ec == std::errc();
}

// Takes only integers written with a minus sign, so 5 gives false here and callers must try the
// unsigned form as well.
bool JsonTree::NumberAsSigned(const Node& node, std::int64_t& out) const {
  if ((node.flags & (kIntegerSyntax | kNegative)) != (kIntegerSyntax | kNegative)) return false;
  const char* begin = _text.data() + node.pos;
  return std::from_chars(begin, begin + node.size, out).ec == std::errc();
}

double JsonTree::NumberAsDouble(const Node& node) const {
  // Integers that fit 64 bits are converted exactly first and rounded once to double; longer ones
  // fall through to the text conversion.
  if (std::uint64_t u = 0; NumberAsUnsigned(node, u)) return static_cast<double>(u);
  if (std::int64_t i = 0; NumberAsSigned(node, i)) return static_cast<double>(i);
  const char* begin = _text.data() + node.pos;
  const char* end = begin + node.size;
  double value = 0;
  // Infinity can come out here only in a tree built to keep overflowing numbers.
  if (std::from_chars(begin, end, value).ec == std::errc::result_out_of_range) return OutOfRange({begin, node.size});
  return TowardTextFloat(value, {begin, node.size});
}

double JsonTree::TowardTextFloat(double value, std::string_view text) {
  // Rounding the text to double and then to float picks the wrong float when the double lies
  // exactly halfway between two floats (7.038531e-26 is one); such a double moves one step
  // toward the float the text itself rounds to. Double readers see at most one unit in the last
  // place of change, only for such values.
  float nearest = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, nearest);
  // Take 1.0000000596046447754: as a double it is exactly 1 + 2^-24, which rounds to the float 1,
  // while the text itself rounds to 1 + 2^-23. One step up breaks the tie. Text outside the float
  // range reports an error and leaves the double unchanged.
  if (error == std::errc() && stop == end && std::isfinite(value) && static_cast<float>(value) != nearest) {
    value = std::nextafter(value, static_cast<double>(nearest));
  }
  return value;
}

}  // namespace engine
