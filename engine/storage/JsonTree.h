#pragma once
// JsonTree: a compact read-only tree of one JSON text, built for readers that look values up by
// key (the record reader in JsonRecord.h).
//
// The tree is one flat vector of 12-byte nodes in document order; a container's node records
// where its subtree ends, so skipping a value costs nothing. Strings point into the text (those
// with escapes are decoded once into a side buffer); numbers keep their text and are converted
// when read. The text must outlive the tree.
//
// Accepted text is exactly what nlohmann's strict parser accepts, and values read the same:
//   - JSON grammar (RFC 8259); whitespace is space, tab, CR and LF; no comments;
//   - a UTF-8 byte order mark at the very start is skipped;
//   - a NUL byte where the next token would start ends the text (so "{}\0..." is accepted);
//   - strings must be well-formed UTF-8 without raw control characters; \u escapes are decoded,
//     surrogate pairs joined, lone surrogates rejected;
//   - duplicate keys: the last one counts;
//   - numbers: an integer without fraction or exponent is signed (negative) or unsigned (not
//     negative) when it fits 64 bits; every other number is a double, rounded from its text
//     and moved one step toward the float the text rounds to when it lies exactly halfway
//     between two floats (so float fields read back exactly); a number beyond the double range
//     is an error.
// Nesting depth is not limited (the parser keeps its own stack).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class JsonTree {
 public:
  enum class Kind : std::uint8_t { Null, Boolean, Number, String, Array, Object };
  class Value;
  class Members;

  // What a number beyond the double range is: a parse error (as nlohmann's parser has it), or
  // kept, reading as an infinity, so that a reader can name the member that holds it.
  enum class Numbers { RejectOverflow, KeepOverflow };

  // Parses text; throws JsonError naming the fault and its line and column.
  explicit JsonTree(std::string_view text, Numbers numbers = Numbers::RejectOverflow);

  Value Root() const;

  // "null", "a boolean", "a number", "a string", "an array" or "an object", for error texts.
  static const char* KindName(Kind kind);

  // value rounded from a number's text, moved one step toward the float the text rounds to
  // when value lies exactly halfway between two floats (see the top). Also used by
  // JsonRecord::Parse.
  static double TowardTextFloat(double value, std::string_view text);

 private:
  class Parser;

  enum Flag : std::uint8_t {
    kTrue = 1,           // Boolean
    kDecoded = 2,        // String: the bytes are in _decoded, not in the text
    kIntegerSyntax = 4,  // Number: no fraction and no exponent
    kNegative = 8,       // Number
    kMaybeDuplicates = 16,  // Object: two keys may be equal (lookups then take the last)
  };

  struct Node {
    Kind kind;
    std::uint8_t flags;
    std::uint32_t size;  // String, Number: byte length. Array: elements. Object: members.
    std::uint32_t pos;   // String, Number: byte offset. Array, Object: index past the subtree.
  };

  // Index of the node after the value at index.
  std::uint32_t Next(std::uint32_t index) const {
    const Node& node = _nodes[index];
    return node.kind == Kind::Array || node.kind == Kind::Object ? node.pos : index + 1;
  }
  std::string_view Text(const Node& node) const {
    return {(node.flags & kDecoded ? _decoded.data() : _text.data()) + node.pos, node.size};
  }
  bool KeyIs(std::uint32_t index, std::string_view key) const {
    const Node& node = _nodes[index];
    return node.size == key.size() &&
           std::memcmp((node.flags & kDecoded ? _decoded.data() : _text.data()) + node.pos, key.data(), key.size()) == 0;
  }
  double NumberAsDouble(const Node& node) const;
  bool NumberAsUnsigned(const Node& node, std::uint64_t& out) const;
  bool NumberAsSigned(const Node& node, std::int64_t& out) const;

  std::string_view _text;
  std::vector<Node> _nodes;
  std::string _decoded;
  bool _keepOverflow = false;
};

// A value in the tree (a node handle; valid while the tree lives).
class JsonTree::Value {
 public:
  using Members = JsonTree::Members;

  Value(const JsonTree& tree, std::uint32_t index) : _tree(&tree), _index(index) {}

  Kind kind() const { return node().kind; }
  bool IsNull() const { return kind() == Kind::Null; }
  bool IsBoolean() const { return kind() == Kind::Boolean; }
  bool IsNumber() const { return kind() == Kind::Number; }
  bool IsString() const { return kind() == Kind::String; }
  bool IsArray() const { return kind() == Kind::Array; }
  bool IsObject() const { return kind() == Kind::Object; }

  // Boolean only.
  bool Boolean() const { return node().flags & kTrue; }
  // Number only. True, with the value, when the number is an unsigned integer (see the top).
  bool GetUnsigned(std::uint64_t& out) const { return _tree->NumberAsUnsigned(node(), out); }
  // Number only. True, with the value, when the number is a signed (negative) integer.
  bool GetSigned(std::int64_t& out) const { return _tree->NumberAsSigned(node(), out); }
  // Number only: its value as a double (an integer converted).
  double Double() const { return _tree->NumberAsDouble(node()); }
  // String only: the decoded bytes.
  std::string_view String() const { return _tree->Text(node()); }
  // Number only: the number as the text spells it.
  std::string_view NumberText() const { return _tree->Text(node()); }
  // Array: the number of elements. Object: the number of members (duplicates included).
  std::size_t Size() const { return node().size; }

  // Array only: calls f(Value) for each element in order.
  template <class F>
  void ForEachElement(F&& f) const {
    const std::uint32_t end = node().pos;
    for (std::uint32_t i = _index + 1; i < end; i = _tree->Next(i)) f(Value(*_tree, i));
  }
  // Object only: calls f(key, Value) for each member in text order (duplicates included).
  template <class F>
  void ForEachMember(F&& f) const {
    const std::uint32_t end = node().pos;
    for (std::uint32_t i = _index + 1; i < end; i = _tree->Next(i + 1)) f(_tree->Text(_tree->_nodes[i]), Value(*_tree, i + 1));
  }

 private:
  friend class JsonTree::Members;
  const Node& node() const { return _tree->_nodes[_index]; }

  const JsonTree* _tree;
  std::uint32_t _index;
};

// Looks up members of one object by key. Lookups in the order the keys appear in the text cost
// one comparison each: the search starts after the previous match.
class JsonTree::Members {
 public:
  // object must be an Object.
  explicit Members(const Value& object)
      : _tree(object._tree),
        _first(object._index + 1),
        _end(object.node().pos),
        _next(_first),
        _maybeDuplicates(object.node().flags & kMaybeDuplicates) {}

  // The value of the (last) member named key, if any.
  std::optional<Value> Find(std::string_view key) {
    if (_maybeDuplicates) return FindLast(key);
    for (std::uint32_t i = _next; i < _end; i = _tree->Next(i + 1)) {
      if (_tree->KeyIs(i, key)) return Found(i);
    }
    for (std::uint32_t i = _first; i < _next; i = _tree->Next(i + 1)) {
      if (_tree->KeyIs(i, key)) return Found(i);
    }
    return std::nullopt;
  }

 private:
  Value Found(std::uint32_t key) {
    _next = _tree->Next(key + 1);
    return Value(*_tree, key + 1);
  }
  std::optional<Value> FindLast(std::string_view key) const {
    std::optional<Value> found;
    for (std::uint32_t i = _first; i < _end; i = _tree->Next(i + 1)) {
      if (_tree->KeyIs(i, key)) found = Value(*_tree, i + 1);
    }
    return found;
  }

  const JsonTree* _tree;
  std::uint32_t _first;  // the first key node
  std::uint32_t _end;    // past the last member
  std::uint32_t _next;   // where the next search starts (a key node or _end)
  bool _maybeDuplicates;
};

inline JsonTree::Value JsonTree::Root() const { return Value(*this, 0); }

}  // namespace engine
