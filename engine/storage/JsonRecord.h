#pragma once
// JsonRecord: the saved-record writer and reader, driven by each record's own field list.
//
// ---------------------------------------------------------------------------------------------
// [SECTION] Declaring a record
// ---------------------------------------------------------------------------------------------
// A record lists its fields once, in declaration order, in a member template `Fields`, and names
// the record it derives from in `Base`:
//
//   struct ItemData {                     // no base record: no Base alias
//     template <class V> void Fields(V& v) { v.Serialized("_assetGuid", _assetGuid); }
//     AssetGUID _assetGuid;
//   };
//   struct InventoryItemData : ItemData {
//     using Base = ItemData;              // required whenever the base record has fields
//     template <class V> void Fields(V& v) { v.Public("_isEquipped", _isEquipped); v.Public("_Count", _count_); }
//     bool _isEquipped = false;
//     int _count_ = 0;
//   };
//
// Calls a Fields body makes, one per field:
//   v.Public(name, member)      public field: written to JSON and kept by the preference store
//   v.Serialized(name, member)  private field marked serialised: JSON only
//   v.Static(name, member)      public static field: never JSON; the preference store keeps it
// Constant and read-only fields are not listed. The name is the saved key, spelled as the game
// spells it (it may differ from the C++ member name).
//
// Rules the compiler holds you to (static_assert):
//   - Fields is a public member template taking the visitor by reference.
//   - Base is a base class of the record and is itself a record.
//   - A record that declares Base also declares its own Fields (empty when it adds no field);
//     otherwise the inherited list would be visited twice.
// Rule the compiler cannot see: `Base` is looked up like any member, so a record that forgets
// its own `using Base = Parent;` silently inherits Parent's alias (or has none) and its parent's
// fields are skipped. Every record derived from a record with fields declares Base.
// `using Base = void;` states "no base record" explicitly and stops an inherited alias.
//
// ---------------------------------------------------------------------------------------------
// [SECTION] JSON text
// ---------------------------------------------------------------------------------------------
// Written compactly (no spaces, no line breaks), keys in visiting order: the base record's
// fields first (recursively), then the record's own. Public and Serialized fields are written;
// Static ones never.
//   bool                        true / false
//   integral types, enums       JSON integer (an enum as its underlying value)
//   float, double               the shortest text that reads back to the same value, as
//                               std::to_chars gives it: 0.1f -> 0.1, 1.0f -> 1, 1e-7f -> 1e-07,
//                               1e7f -> 1e+07, -0.0f -> -0. NaN and infinities, which JSON
//                               cannot hold, are written as null (read back: value kept).
//   std::string                 JSON string; UTF-8 written raw; only '"', '\\' and control
//                               characters are escaped (\b \f \n \r \t, others as \u00xx)
//   std::optional<std::string>  as std::string; a missing text is written as ""
//   std::vector<X>              JSON array of X, in list order
//   a record (has Fields)       inline JSON object, by value
//   std::shared_ptr<Record>     inline by value; a null pointer is written as a record
//                               constructed without arguments (its defaults)
//   engine::Ref<T>              {"instanceID":n}: the live object's instance id, 0 when unset
//                               or dead
// Any other field type is a compile error.
//
// Reading (FromJson, FromJsonOverwrite):
//   - keys are matched to fields by name; unknown keys are ignored; a field without a key keeps
//     the value it has (for FromJson: its default);
//   - a key whose value is null or of the wrong kind keeps the field's value too (a string for
//     an int, a fraction or an out-of-range number for an integral field, a number for a bool);
//   - float and double fields take any JSON number; a float is read as the float nearest to
//     the number's text, so every float written reads back identical (except -0, which JSON
//     readers take as the integer 0 and which reads back as 0, equal to it);
//   - an array replaces the whole list; each element starts from a value-initialised X and is
//     read by these rules (an element of the wrong kind stays at that value, e.g. a null
//     shared_ptr);
//   - a nested record is overwritten field by field; a shared_ptr<Record> field gets a fresh
//     record (constructed without arguments) read from the object;
//   - a Ref<T> is resolved from "instanceID" through Object::FindByInstanceID and must be a T
//     (dynamic_cast); unset when the id is 0, missing, or names no live T;
//   - text that is not valid JSON, or whose top level is not an object, throws JsonError.
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

// The order in which VisitFields walks a record and its base records.
enum class FieldOrder {
  BaseFirst,  // JSON: the base record's fields (recursively), then the record's own
  OwnFirst,   // preference store: the record's own fields (statics included), then the
              // inherited ones, nearest base first; base records' Static fields are skipped
};

namespace record_detail {

// Accepts every visitor call; detects a Fields template and the class that declares it.
struct ProbeVisitor {
  template <class M>
  void Public(std::string_view, M&) {}
  template <class M>
  void Serialized(std::string_view, M&) {}
  template <class M>
  void Static(std::string_view, M&) {}
};

template <class T>
concept Record = std::is_class_v<T> && requires(T& record, ProbeVisitor& v) { record.Fields(v); };

template <class P>
struct MemberOwner;
template <class C, class F>
struct MemberOwner<F C::*> {
  using type = C;
};
// The class whose Fields the record uses (itself, or the base it inherits Fields from).
template <class T>
using FieldsOwner = typename MemberOwner<decltype(&T::template Fields<ProbeVisitor>)>::type;

template <class T>
struct BaseOf {
  using type = void;
};
template <class T>
  requires requires { typename T::Base; }
struct BaseOf<T> {
  using type = typename T::Base;
};

// Passes a base record's instance fields on and drops its statics (OwnFirst order).
template <class V>
struct InstanceFieldsOnly {
  V& inner;
  template <class M>
  void Public(std::string_view name, M& member) {
    inner.Public(name, member);
  }
  template <class M>
  void Serialized(std::string_view name, M& member) {
    inner.Serialized(name, member);
  }
  template <class M>
  void Static(std::string_view, M&) {}
};

template <class T>
inline constexpr bool kIsVector = false;
template <class X, class A>
inline constexpr bool kIsVector<std::vector<X, A>> = true;

template <class T>
inline constexpr bool kIsSharedPtr = false;
template <class X>
inline constexpr bool kIsSharedPtr<std::shared_ptr<X>> = true;

template <class T>
inline constexpr bool kIsRef = false;
template <class X>
inline constexpr bool kIsRef<Ref<X>> = true;

template <class T>
inline constexpr bool kUnsupported = false;

}  // namespace record_detail

// Walks the fields of record (and of its base records) in the given order, calling
// v.Public / v.Serialized / v.Static for each. See the rules at the top of this file.
template <class T, class V>
void VisitFields(T& record, V& v, FieldOrder order) {
  static_assert(record_detail::Record<T>,
                "VisitFields: the type has no public `template <class V> void Fields(V& v)` member");
  using Base = typename record_detail::BaseOf<T>::type;
  if constexpr (std::is_void_v<Base>) {
    record.Fields(v);
  } else {
    static_assert(!std::is_same_v<Base, T>, "VisitFields: a record's Base names the record itself");
    static_assert(std::is_base_of_v<Base, T>, "VisitFields: a record's Base must be one of its base classes");
    static_assert(record_detail::Record<Base>, "VisitFields: a record's Base must be a record (have Fields)");
    using Owner = record_detail::FieldsOwner<T>;
    static_assert(!std::is_same_v<Owner, Base> && std::is_base_of_v<Base, Owner>,
                  "VisitFields: this record declares Base but not its own Fields, so its base's list "
                  "would be visited twice; declare `template <class V> void Fields(V&)` (empty when "
                  "the record adds no field)");
    Base& base = record;
    if (order == FieldOrder::BaseFirst) {
      VisitFields(base, v, order);
      record.Fields(v);
    } else {
      record.Fields(v);
      record_detail::InstanceFieldsOnly<V> inherited{v};
      VisitFields(base, inherited, order);
    }
  }
}

class JsonRecord {
 public:
  // The compact JSON text of record.
  template <class T>
  static std::string ToJson(const T& record);

  // Reads text into record: fields whose keys are present get their values, the others keep
  // theirs. Throws JsonError for invalid JSON or a top level that is not an object.
  template <class T>
  static void FromJsonOverwrite(std::string_view text, T& record);

  // A record constructed without arguments, then read from text as FromJsonOverwrite does.
  template <class T>
  static T FromJson(std::string_view text);

  // Building blocks for other writers and readers of JSON files.
  // Appends text as a JSON string (quotes included), escaped as described above.
  static void WriteString(std::string& out, std::string_view text);
  // Appends the shortest text that reads back to value (null for NaN and infinities).
  static void WriteFloat(std::string& out, float value);
  static void WriteDouble(std::string& out, double value);
  static void WriteInteger(std::string& out, long long value);
  static void WriteInteger(std::string& out, unsigned long long value);
  // Appends any supported field value.
  template <class M>
  static void WriteValue(std::string& out, const M& value);
  // Reads a supported field value from json; leaves value as it is when json does not fit it.
  template <class M>
  static void ReadValue(const nlohmann::json& json, M& value);
  // Parses JSON text (any top level). Numbers with a fraction or exponent are kept so that
  // converting them to float gives the float nearest to their text. Throws JsonError.
  static nlohmann::json Parse(std::string_view text);

 private:
  template <class R>
  static void WriteRecord(std::string& out, const R& record);
  template <class R>
  static void ReadRecord(const nlohmann::json& object, R& record);
  template <class I>
  static bool ReadIntegral(const nlohmann::json& json, I& value);
  static float ToFloat(double value);
  [[noreturn]] static void ThrowNotAnObject(const nlohmann::json& json);
};

namespace record_detail {

// Writes each Public and Serialized field as "name":value.
class JsonFieldWriter {
 public:
  explicit JsonFieldWriter(std::string& out) : _out(out) {}
  template <class M>
  void Public(std::string_view name, const M& member) {
    Member(name, member);
  }
  template <class M>
  void Serialized(std::string_view name, const M& member) {
    Member(name, member);
  }
  template <class M>
  void Static(std::string_view, const M&) {}

 private:
  template <class M>
  void Member(std::string_view name, const M& member) {
    if (!_first) _out += ',';
    _first = false;
    JsonRecord::WriteString(_out, name);
    _out += ':';
    JsonRecord::WriteValue(_out, member);
  }

  std::string& _out;
  bool _first = true;
};

// Reads each Public and Serialized field whose key the object has.
class JsonFieldReader {
 public:
  explicit JsonFieldReader(const nlohmann::json& object) : _object(object) {}
  template <class M>
  void Public(std::string_view name, M& member) {
    Member(name, member);
  }
  template <class M>
  void Serialized(std::string_view name, M& member) {
    Member(name, member);
  }
  template <class M>
  void Static(std::string_view, M&) {}

 private:
  template <class M>
  void Member(std::string_view name, M& member) {
    const auto it = _object.find(name);
    if (it != _object.end()) JsonRecord::ReadValue(*it, member);
  }

  const nlohmann::json& _object;
};

}  // namespace record_detail

template <class T>
std::string JsonRecord::ToJson(const T& record) {
  static_assert(record_detail::Record<T>, "JsonRecord::ToJson: the type is not a record (no Fields)");
  std::string out;
  WriteRecord(out, record);
  return out;
}

template <class T>
void JsonRecord::FromJsonOverwrite(std::string_view text, T& record) {
  static_assert(record_detail::Record<T>, "JsonRecord::FromJsonOverwrite: the type is not a record (no Fields)");
  const nlohmann::json json = Parse(text);
  if (!json.is_object()) ThrowNotAnObject(json);
  ReadRecord(json, record);
}

template <class T>
T JsonRecord::FromJson(std::string_view text) {
  static_assert(std::is_default_constructible_v<T>,
                "JsonRecord::FromJson: the record has no construction without arguments; use FromJsonOverwrite");
  T record{};
  FromJsonOverwrite(text, record);
  return record;
}

template <class R>
void JsonRecord::WriteRecord(std::string& out, const R& record) {
  out += '{';
  record_detail::JsonFieldWriter writer(out);
  // Fields bodies take members by non-const reference; the writer only reads them.
  VisitFields(const_cast<R&>(record), writer, FieldOrder::BaseFirst);
  out += '}';
}

template <class R>
void JsonRecord::ReadRecord(const nlohmann::json& object, R& record) {
  record_detail::JsonFieldReader reader(object);
  VisitFields(record, reader, FieldOrder::BaseFirst);
}

template <class M>
void JsonRecord::WriteValue(std::string& out, const M& value) {
  using namespace record_detail;
  if constexpr (std::is_same_v<M, bool>) {
    out += value ? "true" : "false";
  } else if constexpr (std::is_enum_v<M>) {
    WriteValue(out, static_cast<std::underlying_type_t<M>>(value));
  } else if constexpr (std::is_integral_v<M>) {
    if constexpr (std::is_signed_v<M>) {
      WriteInteger(out, static_cast<long long>(value));
    } else {
      WriteInteger(out, static_cast<unsigned long long>(value));
    }
  } else if constexpr (std::is_same_v<M, float>) {
    WriteFloat(out, value);
  } else if constexpr (std::is_same_v<M, double>) {
    WriteDouble(out, value);
  } else if constexpr (std::is_same_v<M, std::string>) {
    WriteString(out, value);
  } else if constexpr (std::is_same_v<M, std::optional<std::string>>) {
    WriteString(out, value ? std::string_view(*value) : std::string_view());
  } else if constexpr (kIsVector<M>) {
    out += '[';
    bool first = true;
    for (const auto& element : value) {
      if (!first) out += ',';
      first = false;
      WriteValue(out, static_cast<const typename M::value_type&>(element));
    }
    out += ']';
  } else if constexpr (kIsSharedPtr<M>) {
    using R = typename M::element_type;
    static_assert(Record<R>, "JsonRecord: a shared_ptr field must point to a record (a type with Fields)");
    if (value) {
      WriteRecord(out, *value);
    } else {
      static_assert(std::is_default_constructible_v<R>,
                    "JsonRecord: a null shared_ptr is written as a default record, which needs a "
                    "construction without arguments");
      const R defaults{};
      WriteRecord(out, defaults);
    }
  } else if constexpr (kIsRef<M>) {
    const Object* object = value.Get();
    out += "{\"instanceID\":";
    WriteInteger(out, static_cast<long long>(object ? object->GetInstanceID() : 0));
    out += '}';
  } else if constexpr (Record<M>) {
    WriteRecord(out, value);
  } else {
    static_assert(kUnsupported<M>, "JsonRecord: this field type cannot be written (see JsonRecord.h)");
  }
}

template <class M>
void JsonRecord::ReadValue(const nlohmann::json& json, M& value) {
  using namespace record_detail;
  if constexpr (std::is_same_v<M, bool>) {
    if (json.is_boolean()) value = json.get<bool>();
  } else if constexpr (std::is_enum_v<M>) {
    std::underlying_type_t<M> raw{};
    if (ReadIntegral(json, raw)) value = static_cast<M>(raw);
  } else if constexpr (std::is_integral_v<M>) {
    ReadIntegral(json, value);
  } else if constexpr (std::is_same_v<M, float>) {
    if (json.is_number()) value = ToFloat(json.get<double>());
  } else if constexpr (std::is_same_v<M, double>) {
    if (json.is_number()) value = json.get<double>();
  } else if constexpr (std::is_same_v<M, std::string> || std::is_same_v<M, std::optional<std::string>>) {
    if (json.is_string()) value = json.get_ref<const std::string&>();
  } else if constexpr (kIsVector<M>) {
    if (!json.is_array()) return;
    M list;
    list.reserve(json.size());
    for (const nlohmann::json& element : json) {
      typename M::value_type item{};
      ReadValue(element, item);
      list.push_back(std::move(item));
    }
    value = std::move(list);
  } else if constexpr (kIsSharedPtr<M>) {
    using R = typename M::element_type;
    static_assert(Record<R>, "JsonRecord: a shared_ptr field must point to a record (a type with Fields)");
    if (!json.is_object()) return;
    auto fresh = std::make_shared<R>();
    ReadRecord(json, *fresh);
    value = std::move(fresh);
  } else if constexpr (kIsRef<M>) {
    using T = std::remove_pointer_t<decltype(value.Raw())>;
    if (!json.is_object()) return;
    int id = 0;
    if (const auto it = json.find("instanceID"); it != json.end()) ReadIntegral(*it, id);
    Object* object = id != 0 ? Object::FindByInstanceID(id) : nullptr;
    value = Ref<T>(object ? dynamic_cast<T*>(object) : nullptr);
  } else if constexpr (Record<M>) {
    if (json.is_object()) ReadRecord(json, value);
  } else {
    static_assert(kUnsupported<M>, "JsonRecord: this field type cannot be read (see JsonRecord.h)");
  }
}

template <class I>
bool JsonRecord::ReadIntegral(const nlohmann::json& json, I& value) {
  using Limits = std::numeric_limits<I>;
  if (json.is_number_unsigned()) {
    const auto number = json.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(Limits::max())) return false;
    value = static_cast<I>(number);
    return true;
  }
  if (json.is_number_integer()) {
    const auto number = json.get<std::int64_t>();
    if constexpr (std::is_signed_v<I>) {
      if (number < static_cast<std::int64_t>(Limits::min()) || number > static_cast<std::int64_t>(Limits::max()))
        return false;
    } else {
      if (number < 0 || static_cast<std::uint64_t>(number) > static_cast<std::uint64_t>(Limits::max())) return false;
    }
    value = static_cast<I>(number);
    return true;
  }
  return false;
}

}  // namespace engine
