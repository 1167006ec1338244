/*
 * Turns a type_info into a readable name, falling back to the raw type.name() when demangling
 * fails.
 */
#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string DemangledName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle returns a malloc buffer, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string ShortTypeName(const std::type_info& type) {
  std::string full = DemangledName(type);
  // Drop template arguments, then namespaces.
  if (auto lt = full.find('<'); lt != std::string::npos) full.erase(lt);
  // Template arguments had to go first, as they may contain "::" too: "a::Box<b::Item>" becomes
  // "a::Box", then "Box".
  if (auto colon = full.rfind("::"); colon != std::string::npos) full.erase(0, colon + 2);
  return full;
}

}  // namespace engine
