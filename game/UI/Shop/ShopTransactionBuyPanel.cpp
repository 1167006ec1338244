/*
 * Keeps one count between the handlers of four buttons and hands it on when confirmed. ShowItem
 * stores the price and SetupAndDisplay the limit; after that the handlers change the count and
 * ShowCount redraws it with the total. The flag set through SetReachMaxBuy decides what the next
 * Minus does.
 */
#include "UI/Shop/ShopTransactionBuyPanel.h"

#include <algorithm>
#include <string>

void ShopTransactionBuyPanel::OnEnable() {
  Minus->onClick.AddListener<&ShopTransactionBuyPanel::OnMinusBtnClicked>(this);
  Add->onClick.AddListener<&ShopTransactionBuyPanel::OnAddBtnClicked>(this);
  Confirm->onClick.AddListener<&ShopTransactionBuyPanel::OnConfirmBtnClicked>(this);
  Cancel->onClick.AddListener<&ShopTransactionBuyPanel::OnCancelBtnClicked>(this);
  SetReachMaxBuy(false);
}

void ShopTransactionBuyPanel::OnDisable() {
  if (Minus) Minus->onClick.RemoveListener<&ShopTransactionBuyPanel::OnMinusBtnClicked>(this);
  if (Add) Add->onClick.RemoveListener<&ShopTransactionBuyPanel::OnAddBtnClicked>(this);
  if (Confirm) Confirm->onClick.RemoveListener<&ShopTransactionBuyPanel::OnConfirmBtnClicked>(this);
  if (Cancel) Cancel->onClick.RemoveListener<&ShopTransactionBuyPanel::OnCancelBtnClicked>(this);
}

void ShopTransactionBuyPanel::ShowItem(const std::string& name, int unitPrice) {
  // Stored before ShowCount runs, since the total is computed from it.
  _unitPrice = unitPrice;
  if (itemNameText) itemNameText->SetText(name);
  if (unitPriceText) unitPriceText->SetText(std::to_string(unitPrice));
  ShowCount(_currentItemCount);
}

void ShopTransactionBuyPanel::SetupAndDisplay(int maxCount) {
  _currentItemCount = 0;
  _maxCountToBuy = maxCount;
  ShowCount(0);
  gameObject()->SetActive(true);
}

void ShopTransactionBuyPanel::SetReachMaxBuy(bool reach) {
  _isReachMaxBuy = reach;
  if (Warning) Warning->SetActive(reach);
  if (Add) Add->SetInteractable(!reach);
}

// With a maximum of 3, three presses give 1, 2 and 3; the fourth finds 3 + 1 > 3, leaves the count
// at 3 and raises the warning. The next Minus only clears the warning, and the one after it gives
// 2.
void ShopTransactionBuyPanel::OnAddBtnClicked() {
  if (_currentItemCount + 1 > _maxCountToBuy) {
    ShowCount(_maxCountToBuy);
    SetReachMaxBuy(true);
    return;
  }
  _currentItemCount += 1;
  ShowCount(_currentItemCount);
}

void ShopTransactionBuyPanel::OnMinusBtnClicked() {
  if (_isReachMaxBuy) {
    SetReachMaxBuy(false);
  } else {
    // The inner max keeps the upper bound from dropping below 0, because std::clamp is undefined
    // when its bounds are reversed.
    _currentItemCount = std::clamp(_currentItemCount - 1, 0, std::max(_maxCountToBuy, 0));
  }
  ShowCount(_currentItemCount);
}

void ShopTransactionBuyPanel::OnConfirmBtnClicked() {
  if (_currentItemCount <= 0) return;
  OnBuyItemAction.Invoke(_currentItemCount);
}

void ShopTransactionBuyPanel::OnCancelBtnClicked() { gameObject()->SetActive(false); }

void ShopTransactionBuyPanel::ShowCount(int count) {
  if (itemCountText) itemCountText->SetText(std::to_string(count));
  // Widened before multiplying: 50000 times 50000 is 2500000000, too large for a 32-bit int.
  if (totalPriceText) totalPriceText->SetText(std::to_string(static_cast<long long>(count) * _unitPrice));
}
