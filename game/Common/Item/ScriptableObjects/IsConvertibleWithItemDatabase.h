#pragma once
// IsConvertibleWithItemDatabase<First, Second>: a two-way converter that uses a catalogue.
#include "Common/Item/Interfaces/IConvertible.h"
#include "Common/Item/ScriptableObjects/IsItemDataLoadable.h"

namespace Common::Item::ScriptableObjects {

template <class First, class Second>
class IsConvertibleWithItemDatabase : public Interfaces::IConvertible<First, Second>, public IsItemDataLoadable {};

}  // namespace Common::Item::ScriptableObjects
