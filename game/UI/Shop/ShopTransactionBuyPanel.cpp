#include "UI/Shop/ShopTransactionBuyPanel.h"

#include <algorithm>
#include <string>

void ShopTransactionBuyPanel::OnEnable() {
  Minus->onClick.AddListener(this, &ShopTransactionBuyPanel::OnMinusBtnClicked);
  Add->onClick.AddListener(this, &ShopTransactionBuyPanel::OnAddBtnClicked);
  Confirm->onClick.AddListener(this, &ShopTransactionBuyPanel::OnConfirmBtnClicked);
  Cancel->onClick.AddListener(this, &ShopTransactionBuyPanel::OnCancelBtnClicked);
  SetReachMaxBuy(false);
}

void ShopTransactionBuyPanel::OnDisable() {
  if (Minus) Minus->onClick.RemoveListener(this, &ShopTransactionBuyPanel::OnMinusBtnClicked);
  if (Add) Add->onClick.RemoveListener(this, &ShopTransactionBuyPanel::OnAddBtnClicked);
  if (Confirm) Confirm->onClick.RemoveListener(this, &ShopTransactionBuyPanel::OnConfirmBtnClicked);
  if (Cancel) Cancel->onClick.RemoveListener(this, &ShopTransactionBuyPanel::OnCancelBtnClicked);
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
}
