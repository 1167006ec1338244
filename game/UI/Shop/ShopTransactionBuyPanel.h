#pragma once
// ShopTransactionBuyPanel: the quantity picker of a purchase, from 0 up to the entry's stock.
//
// SetupAndDisplay(max) starts at 0 and shows the panel. Add counts up to the maximum; one more
// Add keeps the count, shows Warning and makes Add not interactable. Minus while the warning
// shows only clears it; otherwise it counts down to 0 at the lowest. Confirm raises
// OnBuyItemAction with the count, and does nothing while the count is 0 (there is nothing to
// buy). Cancel hides the panel. The four buttons are bound while the panel is enabled; each
// enabling clears the warning.
//
// ShowItem names the entry being bought and its price; the panel then shows the name, the unit
// price and the total for the count shown (count times unit price), each label when set.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

class ShopTransactionBuyPanel : public engine::Component {
 public:
  engine::Ref<engine::Button> Minus;
  engine::Ref<engine::Button> Add;
  engine::Ref<engine::Button> Confirm;
  engine::Ref<engine::Button> Cancel;
  engine::Ref<engine::Label> itemCountText;
  engine::Ref<engine::GameObject> Warning;
  engine::Ref<engine::Label> itemNameText;
  engine::Ref<engine::Label> unitPriceText;
  engine::Ref<engine::Label> totalPriceText;
  // Raised with the chosen count on Confirm.
  engine::Delegate<int> OnBuyItemAction;

  void ShowItem(const std::string& name, int unitPrice);
  void SetupAndDisplay(int maxCount);
  void SetReachMaxBuy(bool reach);
  void OnAddBtnClicked();
  void OnMinusBtnClicked();
  void OnConfirmBtnClicked();
  void OnCancelBtnClicked();

  int currentItemCount() const { return _currentItemCount; }
  int maxCountToBuy() const { return _maxCountToBuy; }
  bool isReachMaxBuy() const { return _isReachMaxBuy; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowCount(int count);

  int _unitPrice = 0;
  int _maxCountToBuy = 0;
  int _currentItemCount = 0;
  bool _isReachMaxBuy = false;
};
