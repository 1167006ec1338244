#pragma once
// FindNonFiniteField(record): the key path ("knockerData[0].probabilityToGenCoin") of the first
// float or double field holding NaN or an infinity, searching nested records, lists and shared
// records in saved order; empty when every number is finite. JSON cannot hold such a number, so
// a record holding one is not saved (see FilePlayerDataManager).
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/storage/JsonRecord.h"

namespace Common::Player {

namespace nonfinite_detail {

template <class T>
struct IsVector : std::false_type {};
template <class X, class A>
struct IsVector<std::vector<X, A>> : std::true_type {};
template <class T>
struct IsShared : std::false_type {};
template <class X>
struct IsShared<std::shared_ptr<X>> : std::true_type {};

struct Finder {
  std::string path;
  std::string found;

  template <class M>
  void Public(std::string_view name, M& member) {
    Check(name, member);
  }
  template <class M>
  void Serialized(std::string_view name, M& member) {
    Check(name, member);
  }
  template <class M>
  void Static(std::string_view, M&) {}

  template <class M>
  void Check(std::string_view name, M& member) {
    if (!found.empty()) return;
    const std::string at = path.empty() ? std::string(name) : path + "." + std::string(name);
    Value(at, member);
  }

  template <class M>
  void Value(const std::string& at, M& value) {
    if constexpr (std::is_floating_point_v<M>) {
      if (!std::isfinite(value)) found = at;
    } else if constexpr (IsVector<M>::value) {
      for (std::size_t i = 0; i < value.size() && found.empty(); ++i) Value(at + "[" + std::to_string(i) + "]", value[i]);
    } else if constexpr (IsShared<M>::value) {
      if (value) Value(at, *value);
    } else if constexpr (engine::record_detail::Record<M>) {
      Finder inner{at, {}};
      engine::VisitFields(value, inner, engine::FieldOrder::BaseFirst);
      found = inner.found;
    }
  }
};

}  // namespace nonfinite_detail

template <class T>
std::string FindNonFiniteField(const T& record) {
  nonfinite_detail::Finder finder;
  // Fields bodies take members by non-const reference; the finder only reads them.
  engine::VisitFields(const_cast<T&>(record), finder, engine::FieldOrder::BaseFirst);
  return finder.found;
}

}  // namespace Common::Player
