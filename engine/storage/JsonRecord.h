#pragma once
// JsonRecord: the saved-record writer and reader, driven by each record's own field list.
//
// ---------------------------------------------------------------------------------------------
// [SECTION] Declaring a record
//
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
//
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
//                               characters are escaped (\b \f \n \r \t, others as \u00xx); an
//                               ill-formed UTF-8 sequence is written as U+FFFD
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
//   - a value of the wrong kind for its field is an error (JsonError naming the field, e.g.
//     "invalid JSON record: shop.items[3]._Count: an integer from -2147483648 to 2147483647 is
//     expected, not a string"): a string for an int, a fraction or an out-of-range number for
//     an integral field, a number for a bool, null for anything but a float or double (null is
//     what the writer gives for NaN and infinities; it keeps the field's value). Such a file is
//     damaged, and reading it as defaults would let the next save write over the player's data;
//   - float and double fields take any JSON number; a float is read as the float nearest to
//     the number's text, so every float written reads back identical (except -0, which JSON
//     readers take as the integer 0 and which reads back as 0, equal to it); a number beyond
//     the float range is an error for a float field;
//   - an array replaces the whole list; each element starts from a value-initialised X and is
//     read by these rules;
//   - a nested record is overwritten field by field; a shared_ptr<Record> field gets a fresh
//     record (constructed without arguments) read from the object;
//   - a Ref<T> is resolved from "instanceID" through Object::FindByInstanceID and must be a T
//     (dynamic_cast); unset when the id is 0, missing, or names no live T;
//   - text that is not valid JSON, or whose top level is not an object, throws JsonError; the
//     record is then left as it was.
// A record type without a construction without arguments can still be read where a fresh
// record is needed (FromJson, shared_ptr fields, the file store) when it has a constructor
// taking RecordInit: it makes the record with every field at its declared default.
//
// FromJson and FromJsonOverwrite parse with JsonTree (JsonTree.h), which accepts the same text
// and gives the same values as Parse below; ReadValue applies the same rules to a parsed value.
#include <cmath>
#include <cstddef>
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
#include "engine/storage/JsonTree.h"
#include "engine/storage/internal/RecordDetail.h"

namespace engine {

// The order in which VisitFields walks a record and its base records.
enum class FieldOrder {
  BaseFirst,  // JSON: the base record's fields (recursively), then the record's own
  OwnFirst,   // preference store: the record's own fields (statics included), then the
              // inherited ones, nearest base first; base records' Static fields are skipped
};

// Tag of the constructor that record readers use for a record type that has no construction
// without arguments: `explicit MyRecord(engine::RecordInit) {}` leaves every field at its default.
struct RecordInit {
  explicit RecordInit() = default;
};

// A record: a class with a public `template <class V> void Fields(V& v)` field list.
template <class T>
concept IsRecord = std::is_class_v<T> && requires(T& record, record_detail::ProbeVisitor& v) { record.Fields(v); };

// A record that readers can make blank (every field at its declared default): constructible
// without arguments, or through an `explicit R(engine::RecordInit)` constructor.
template <class R>
concept BlankConstructible = std::is_default_constructible_v<R> || std::is_constructible_v<R, RecordInit>;

// A blank record, made without arguments or through its RecordInit constructor.
template <class R>
std::shared_ptr<R> MakeBlankRecord() {
  static_assert(BlankConstructible<R>,
                "JsonRecord: a record read into a fresh object needs a construction without arguments or an "
                "`explicit R(engine::RecordInit)` constructor");
  if constexpr (std::is_default_constructible_v<R>) {
    return std::make_shared<R>();
  } else {
    return std::make_shared<R>(RecordInit{});
  }
}

// Walks the fields of record (and of its base records) in the given order, calling
// v.Public / v.Serialized / v.Static for each. See the rules at the top of this file.
template <class T, class V>
void VisitFields(T& record, V& v, FieldOrder order) {
  static_assert(IsRecord<T>,
                "VisitFields: the type has no public `template <class V> void Fields(V& v)` member");
  using Base = typename record_detail::BaseOf<T>::type;
  if constexpr (std::is_void_v<Base>) {
    record.Fields(v);
  } else {
    static_assert(!std::is_same_v<Base, T>, "VisitFields: a record's Base names the record itself");
    static_assert(std::is_base_of_v<Base, T>, "VisitFields: a record's Base must be one of its base classes");
    static_assert(IsRecord<Base>, "VisitFields: a record's Base must be a record (have Fields)");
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

// Calls f(name, member) for each field that JSON holds (Public and Serialized ones; Static fields
// are skipped), in JSON order: the base record's fields first.
template <class T, class F>
void ForEachSavedField(T& record, F&& f) {
  record_detail::SavedFields<F> visitor{f};
  VisitFields(record, visitor, FieldOrder::BaseFirst);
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
  // Reads a supported field value from json.
  // Throws JsonError when json does not fit the field (see the reading rules).
  template <class M>
  static void ReadValue(const nlohmann::json& json, M& value) {
    Read(record_detail::NlohmannValue(json), value, record_detail::Where{});
  }
  // Parses JSON text (any top level). Numbers with a fraction or exponent are kept so that
  // converting them to float gives the float nearest to their text. Throws JsonError.
  static nlohmann::json Parse(std::string_view text);

 private:
  template <class R>
  static void WriteRecord(std::string& out, const R& record);
  // Reading, from a JsonTree::Value or a record_detail::NlohmannValue.
  template <class S, class M>
  static void Read(const S& json, M& value, const record_detail::Where& where);
  template <class S, class R>
  static void ReadRecord(const S& object, R& record, const record_detail::Where& where);
  template <class S, class I>
  static void ReadIntegral(const S& json, I& value, const record_detail::Where& where);
  static float ToFloat(double value);
  [[noreturn]] static void ThrowNotAnObject(JsonTree::Kind kind);
  // Throws JsonError "invalid JSON record: <field path>: <expected> is expected, not <kind>".
  [[noreturn]] static void ThrowMismatch(const record_detail::Where& where, std::string_view expected,
                                         JsonTree::Kind actual);
  template <class S>
  static JsonTree::Kind KindOf(const S& json) {
    if (json.IsBoolean()) return JsonTree::Kind::Boolean;
    if (json.IsNumber()) return JsonTree::Kind::Number;
    if (json.IsString()) return JsonTree::Kind::String;
    if (json.IsArray()) return JsonTree::Kind::Array;
    if (json.IsObject()) return JsonTree::Kind::Object;
    return JsonTree::Kind::Null;
  }
};

template <class T>
std::string JsonRecord::ToJson(const T& record) {
  static_assert(IsRecord<T>, "JsonRecord::ToJson: the type is not a record (no Fields)");
  // Reserved from the last text of this record type (and a little more), so that a large
  // record saved again does not regrow its text page by page.
  static thread_local std::size_t lastSize = 0;
  std::string out;
  out.reserve(lastSize + lastSize / 8);
  WriteRecord(out, record);
  lastSize = out.size();
  return out;
}

template <class T>
void JsonRecord::FromJsonOverwrite(std::string_view text, T& record) {
  static_assert(IsRecord<T>, "JsonRecord::FromJsonOverwrite: the type is not a record (no Fields)");
  const JsonTree tree(text);
  const JsonTree::Value root = tree.Root();
  if (!root.IsObject()) ThrowNotAnObject(root.kind());
  ReadRecord(root, record, record_detail::Where{});
}

template <class T>
T JsonRecord::FromJson(std::string_view text) {
  static_assert(BlankConstructible<T>,
                "JsonRecord::FromJson: the record has no construction without arguments and no RecordInit "
                "constructor; use FromJsonOverwrite");
  if constexpr (std::is_default_constructible_v<T>) {
    T record{};
    FromJsonOverwrite(text, record);
    return record;
  } else {
    T record(RecordInit{});
    FromJsonOverwrite(text, record);
    return record;
  }
}

template <class R>
void JsonRecord::WriteRecord(std::string& out, const R& record) {
  out += '{';
  bool first = true;
  // Fields bodies take members by non-const reference; the writer only reads them.
  ForEachSavedField(const_cast<R&>(record), [&out, &first](std::string_view name, const auto& member) {
    if (!first) out += ',';
    first = false;
    WriteString(out, name);
    out += ':';
    WriteValue(out, member);
  });
  out += '}';
}

// Reads each saved field whose key the object has.
template <class S, class R>
void JsonRecord::ReadRecord(const S& object, R& record, const record_detail::Where& where) {
  typename S::Members members(object);  // Find may move a cursor on
  ForEachSavedField(record, [&members, &where](std::string_view name, auto& member) {
    if (const std::optional<S> value = members.Find(name)) Read(*value, member, record_detail::Where{&where, name});
  });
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
    static_assert(IsRecord<R>, "JsonRecord: a shared_ptr field must point to a record (a type with Fields)");
    if (value) {
      WriteRecord(out, *value);
    } else {
      WriteRecord(out, *MakeBlankRecord<R>());
    }
  } else if constexpr (kIsRef<M>) {
    const Object* object = value.Get();
    out += "{\"instanceID\":";
    WriteInteger(out, static_cast<long long>(object ? object->GetInstanceID() : 0));
    out += '}';
  } else if constexpr (IsRecord<M>) {
    WriteRecord(out, value);
  } else {
    static_assert(kUnsupported<M>, "JsonRecord: this field type cannot be written (see JsonRecord.h)");
  }
}

template <class S, class M>
void JsonRecord::Read(const S& json, M& value, const record_detail::Where& where) {
  using namespace record_detail;
  if constexpr (std::is_same_v<M, bool>) {
    if (!json.IsBoolean()) ThrowMismatch(where, "true or false", KindOf(json));
    value = json.Boolean();
  } else if constexpr (std::is_enum_v<M>) {
    std::underlying_type_t<M> raw{};
    ReadIntegral(json, raw, where);
    value = static_cast<M>(raw);
  } else if constexpr (std::is_integral_v<M>) {
    ReadIntegral(json, value, where);
  } else if constexpr (std::is_same_v<M, float> || std::is_same_v<M, double>) {
    if (json.IsNumber()) {
      if constexpr (std::is_same_v<M, float>) {
        const float number = ToFloat(json.Double());
        if (!std::isfinite(number)) ThrowMismatch(where, "a number in the float range", JsonTree::Kind::Number);
        value = number;
      } else {
        value = json.Double();
      }
    } else if (KindOf(json) != JsonTree::Kind::Null) {
      ThrowMismatch(where, "a number", KindOf(json));
    }
  } else if constexpr (std::is_same_v<M, std::string>) {
    if (!json.IsString()) ThrowMismatch(where, "a string", KindOf(json));
    value = json.String();
  } else if constexpr (std::is_same_v<M, std::optional<std::string>>) {
    if (!json.IsString()) ThrowMismatch(where, "a string", KindOf(json));
    value.emplace(json.String());
  } else if constexpr (kIsVector<M>) {
    if (!json.IsArray()) ThrowMismatch(where, "an array", KindOf(json));
    M list;
    list.reserve(json.Size());
    json.ForEachElement([&list, &where](const S& element) {
      typename M::value_type item{};
      Read(element, item, Where{&where, {}, list.size()});
      list.push_back(std::move(item));
    });
    value = std::move(list);
  } else if constexpr (kIsSharedPtr<M>) {
    using R = typename M::element_type;
    static_assert(IsRecord<R>, "JsonRecord: a shared_ptr field must point to a record (a type with Fields)");
    if (!json.IsObject()) ThrowMismatch(where, "an object", KindOf(json));
    std::shared_ptr<R> fresh = MakeBlankRecord<R>();
    ReadRecord(json, *fresh, where);
    value = std::move(fresh);
  } else if constexpr (kIsRef<M>) {
    using T = std::remove_pointer_t<decltype(value.Raw())>;
    if (!json.IsObject()) ThrowMismatch(where, "an object", KindOf(json));
    int id = 0;
    if (const std::optional<S> number = typename S::Members(json).Find("instanceID")) {
      ReadIntegral(*number, id, Where{&where, "instanceID"});
    }
    // An instance id means nothing after a restart: one that names no live T leaves it unset.
    Object* object = id != 0 ? Object::FindByInstanceID(id) : nullptr;
    value = Ref<T>(object ? dynamic_cast<T*>(object) : nullptr);
  } else if constexpr (IsRecord<M>) {
    if (!json.IsObject()) ThrowMismatch(where, "an object", KindOf(json));
    ReadRecord(json, value, where);
  } else {
    static_assert(kUnsupported<M>, "JsonRecord: this field type cannot be read (see JsonRecord.h)");
  }
}

template <class S, class I>
void JsonRecord::ReadIntegral(const S& json, I& value, const record_detail::Where& where) {
  using Limits = std::numeric_limits<I>;
  const auto reject = [&json, &where] {
    const std::string expected = "an integer from " + std::to_string(Limits::min()) + " to " + std::to_string(Limits::max());
    ThrowMismatch(where, expected, KindOf(json));
  };
  if (!json.IsNumber()) reject();
  if (std::uint64_t number = 0; json.GetUnsigned(number)) {
    if (number > static_cast<std::uint64_t>(Limits::max())) reject();
    value = static_cast<I>(number);
    return;
  }
  if (std::int64_t number = 0; json.GetSigned(number)) {
    if constexpr (std::is_signed_v<I>) {
      if (number < static_cast<std::int64_t>(Limits::min()) || number > static_cast<std::int64_t>(Limits::max())) reject();
    } else {
      reject();
    }
    value = static_cast<I>(number);
    return;
  }
  reject();
}

}  // namespace engine
