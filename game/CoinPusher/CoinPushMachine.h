#pragma once
// CoinPushMachine: starts the coin-pusher scene and supplies the launcher's may-shoot test.
//
//  - Each time it is enabled it installs its IsCoinSufficientToShoot as the launcher's test,
//    replacing any earlier one. The installed test holds the machine by Ref: once the machine
//    is gone it refuses (false).
//  - Its start routine (owned by the machine, so it ends with it) loads the player record when
//    the scene has none loaded (MyPlayerDataManager::LoadPlayerData), raises the manager's
//    CoinUpdate channel with the player's coins so the scene's counter shows them, then toasts
//    "欢迎体验推币机", 3 s later "左摇杆移动，右摇杆蓄力发射金币" and 3 s after that
//    "尽力赚取更多金币吧！" (scaled game time). When the record gives no player or wallet the
//    coin total cannot be read: nothing is raised, the missing-player toast shows instead and
//    the greetings follow.
//  - IsCoinSufficientToShoot: whether the player has more than 0 coins; without a player or
//    wallet it toasts "缺少玩家信息，请重新登录游戏。" and answers false. It only looks.
#include "CoinPusher/CoinPushKnocker.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Common::CurrencySystem {
class CurrencyController;
}

namespace CoinPusher {

class CoinPushMachine : public engine::Component {
 public:
  static constexpr const char* kWelcomeToast = "欢迎体验推币机";
  static constexpr const char* kControlsToast = "左摇杆移动，右摇杆蓄力发射金币";
  static constexpr const char* kEncourageToast = "尽力赚取更多金币吧！";
  static constexpr const char* kMissingPlayerToast = "缺少玩家信息，请重新登录游戏。";
  static constexpr float kGreetingInterval = 3.0f;

  engine::Ref<CoinPushKnocker> knocker;

  bool IsCoinSufficientToShoot();

  void OnEnable() override;
  void Start() override;

 private:
  engine::Routine Greet();
  // The player's wallet, or null when the player-data manager has no player or wallet.
  static Common::CurrencySystem::CurrencyController* Wallet();
};

}  // namespace CoinPusher
