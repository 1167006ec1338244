#pragma once
// Readable class names for log lines and for objects named after their type.
#include <string>
#include <typeinfo>

namespace engine {

// The demangled name of a type, e.g. "UserData::MyPlayerDataManager".
std::string DemangledName(const std::type_info& type);
// The class name without namespaces or template arguments, e.g. "MyPlayerDataManager".
std::string ShortTypeName(const std::type_info& type);

template <class T>
std::string ShortTypeName() {
  return ShortTypeName(typeid(T));
}

}  // namespace engine
