#pragma once
// ScriptableObjectExtension: copies a data asset keeping its name.
//
// The copy is the engine's copy of an asset: a new asset of the same type (new instance id)
// whose saved fields, the ones its `Fields` list names (see engine/storage/JsonRecord.h), are
// those of the source; references to other objects are shared, nested records copied by value.
#include <memory>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/storage/JsonRecord.h"

namespace Common::Extension {

class ScriptableObjectExtension {
 public:
  // A copy of scriptableObject named as it is (no copy suffix). When it is not set, logs
  // "ScriptableObject was null. Returning default <full type name> object." and returns a new
  // asset of type T made without arguments.
  template <class T>
  static std::shared_ptr<T> Clone(const engine::Ref<T>& scriptableObject) {
    static_assert(std::is_base_of_v<engine::Asset, T>, "Clone copies data assets");
    static_assert(std::is_default_constructible_v<T>, "Clone needs an asset type made without arguments");
    if (!scriptableObject) {
      engine::Log::Error("ScriptableObject was null. Returning default " + engine::DemangledName(typeid(T)) +
                         " object.");
      return std::make_shared<T>();
    }
    auto copy = std::make_shared<T>();
    engine::JsonRecord::FromJsonOverwrite(engine::JsonRecord::ToJson(*scriptableObject), *copy);
    copy->SetName(scriptableObject->name());
    return copy;
  }
};

}  // namespace Common::Extension
