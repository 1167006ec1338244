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
  std::string found;

  // The record's saved fields, under the key path `at` (empty at the top).
  template <class R>
  void Fields(const std::string& at, R& record) {
    engine::ForEachSavedField(record, [this, &at](std::string_view name, auto& member) {
      if (found.empty()) Value(at.empty() ? std::string(name) : at + "." + std::string(name), member);
    });
  }

  template <class M>
  void Value(const std::string& at, M& value) {
    if constexpr (std::is_floating_point_v<M>) {
      if (!std::isfinite(value)) found = at;
    } else if constexpr (IsVector<M>::value) {
      for (std::size_t i = 0; i < value.size() && found.empty(); ++i) Value(at + "[" + std::to_string(i) + "]", value[i]);
    } else if constexpr (IsShared<M>::value) {
      if (value) Value(at, *value);
    } else if constexpr (engine::IsRecord<M>) {
      Fields(at, value);
    }
  }
};

}  // namespace nonfinite_detail

template <class T>
std::string FindNonFiniteField(const T& record) {
  nonfinite_detail::Finder finder;
  // Fields bodies take members by non-const reference; the finder only reads them.
  finder.Fields(std::string(), const_cast<T&>(record));
  return finder.found;
}

}  // namespace Common::Player
