#pragma once
// ItemUIBase: the base of every item view of the shop and inventory screens: a count label
// ("x" + count), an optional title label and the click callback that passes the view on.
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"

namespace UI {

class ItemUIBase : public engine::Component {
 public:
  engine::Ref<engine::Label> itemCountText;
  engine::Ref<engine::Label> itemTitleText;  // may be absent
  // Raised with the clicked view.
  engine::Delegate<ItemUIBase*> ItemClicked;

  // Writes "x" followed by count.
  void UpdateCountText(int count);

 protected:
  // Raises ItemClicked with this view.
  void HandleItemClicked();
};

}  // namespace UI
