#pragma once
// The JSON record reader's and writer's own helpers (namespace record_detail): field-list probing,
// type traits and the nlohmann value adapter. Internal to engine/storage: JsonRecord.h and its
// sources use it; other code uses the public interface of JsonRecord.h (IsRecord, VisitFields,
// MakeBlankRecord).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"

namespace engine {

namespace record_detail {

// Where a value sits in the record being read, for error texts; built on the stack as the
// reader descends and only turned into text when a value is rejected.
struct Where {
  const Where* parent = nullptr;
  std::string_view key;  // the member's name; empty for an array element
  std::size_t index = 0;
};

// Accepts every visitor call; detects a Fields template and the class that declares it.
struct ProbeVisitor {
  template <class M>
  void Public(std::string_view, M&) {}
  template <class M>
  void Serialized(std::string_view, M&) {}
  template <class M>
  void Static(std::string_view, M&) {}
};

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

// Hands each Public and Serialized field to f(name, member) and drops the statics.
template <class F>
struct SavedFields {
  F& f;
  template <class M>
  void Public(std::string_view name, M& member) {
    f(name, member);
  }
  template <class M>
  void Serialized(std::string_view name, M& member) {
    f(name, member);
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

// A nlohmann value seen through the interface JsonTree::Value has, so that one set of reading
// rules serves both.
class NlohmannValue {
 public:
  explicit NlohmannValue(const nlohmann::json& json) : _json(&json) {}

  bool IsBoolean() const { return _json->is_boolean(); }
  bool IsNumber() const { return _json->is_number(); }
  bool IsString() const { return _json->is_string(); }
  bool IsArray() const { return _json->is_array(); }
  bool IsObject() const { return _json->is_object(); }
  bool Boolean() const { return _json->get<bool>(); }
  bool GetUnsigned(std::uint64_t& out) const {
    if (!_json->is_number_unsigned()) return false;
    out = _json->get<std::uint64_t>();
    return true;
  }
  bool GetSigned(std::int64_t& out) const {
    if (!_json->is_number_integer() || _json->is_number_unsigned()) return false;
    out = _json->get<std::int64_t>();
    return true;
  }
  double Double() const { return _json->get<double>(); }
  std::string_view String() const { return _json->get_ref<const std::string&>(); }
  std::size_t Size() const { return _json->size(); }
  template <class F>
  void ForEachElement(F&& f) const {
    for (const nlohmann::json& element : *_json) f(NlohmannValue(element));
  }

  class Members {
   public:
    explicit Members(const NlohmannValue& object) : _object(object._json) {}
    std::optional<NlohmannValue> Find(std::string_view key) const {
      const auto it = _object->find(key);
      if (it == _object->end()) return std::nullopt;
      return NlohmannValue(*it);
    }

   private:
    const nlohmann::json* _object;
  };

 private:
  const nlohmann::json* _json;
};

}  // namespace record_detail

}  // namespace engine
