/*
 * Links the launcher to the player's wallet and greets the player. OnEnable hands the launcher a
 * test that it calls on both press and release, while Start runs Greet, whose waits spread the
 * toasts over about six seconds. Both paths reach the coins through Wallet and only read them.
 */
#include "CoinPusher/CoinPushMachine.h"

#include "Common/CurrencySystem/CurrencyController.h"
#include "Common/Utils/ScreenLogger.h"
#include "UserData/MyPlayerDataManager.h"
#include "engine/core/Wait.h"

namespace CoinPusher {

using UserData::MyPlayerDataManager;

void CoinPushMachine::OnEnable() {
  if (!knocker) return;
  knocker->IsCoinSufficientToShoot = [self = engine::Ref<CoinPushMachine>(this)] {
    return self && self->IsCoinSufficientToShoot();
  };
}

void CoinPushMachine::Start() { StartRoutine(Greet()); }

// Walks from manager to player to wallet afresh on each call, so a link that is absent now may be
// found later.
Common::CurrencySystem::CurrencyController* CoinPushMachine::Wallet() {
  MyPlayerDataManager* manager = MyPlayerDataManager::Instance();
  if (!manager || !manager->playerControl) return nullptr;
  const engine::Ref<Common::CurrencySystem::CurrencyController>& wallet = manager->playerControl->currency;
  return wallet ? wallet.Get() : nullptr;
}

bool CoinPushMachine::IsCoinSufficientToShoot() {
  if (Common::CurrencySystem::CurrencyController* wallet = Wallet()) return wallet->GetCurrentCoinCount() > 0;
  ScreenLogger::Instance()->LogText(kMissingPlayerToast);
  return false;
}

engine::Routine CoinPushMachine::Greet() {
  MyPlayerDataManager* manager = MyPlayerDataManager::Instance();
  // Loaded before Wallet is asked, so that the count raised below comes from the loaded record.
  if (!manager->playerData()) manager->LoadPlayerData();
  if (Common::CurrencySystem::CurrencyController* wallet = Wallet()) {
    if (manager->CoinUpdate) manager->CoinUpdate->RaiseEvent(wallet->GetCurrentCoinCount());
  } else {
    ScreenLogger::Instance()->LogText(kMissingPlayerToast);
  }
  ScreenLogger::Instance()->LogText(kWelcomeToast);
  co_await engine::Wait::Seconds(kGreetingInterval);
  ScreenLogger::Instance()->LogText(kControlsToast);
  co_await engine::Wait::Seconds(kGreetingInterval);
  ScreenLogger::Instance()->LogText(kEncourageToast);
}

}  // namespace CoinPusher
