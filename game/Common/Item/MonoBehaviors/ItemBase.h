#pragma once
// ItemBase: a component bound to one item definition.
#include "Common/Item/ScriptableObjects/ItemDataSO.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Common::Item::MonoBehaviors {

class ItemBase : public engine::Component {
 public:
  ~ItemBase() override = 0;
  engine::Ref<ScriptableObjects::ItemDataSO> data;
};

inline ItemBase::~ItemBase() = default;

}  // namespace Common::Item::MonoBehaviors
