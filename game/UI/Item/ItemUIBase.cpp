/*
 * Formats the count for its label, when there is one, and passes clicks on.
 */
#include "UI/Item/ItemUIBase.h"

#include <string>

namespace UI {

void ItemUIBase::UpdateCountText(int count) {
  if (itemCountText) itemCountText->SetText("x" + std::to_string(count));
}

void ItemUIBase::HandleItemClicked() { ItemClicked.Invoke(this); }

}  // namespace UI
