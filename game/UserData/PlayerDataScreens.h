#pragma once
// PlayerDataScreens: the screens that show the player's data, as the data managers reach them:
// the player-data manager hands over the player once its wallet, shop and inventory are set up
// and the coin count it loaded, the leaderboard front asks for its screen. UIControl implements
// it; the managers find it through SceneService and include nothing of the UI, which builds on
// them.
#include "UserData/RankingsScreen.h"

namespace Player {
class MyPlayerController;
}

namespace UserData {

class PlayerDataScreens {
 public:
  virtual ~PlayerDataScreens() = default;

  // The shop and inventory screens take the player's shop and inventory.
  virtual void ShowPlayer(Player::MyPlayerController& player) = 0;
  // The coin counter shows the loaded count.
  virtual void ShowCoins(int coins) = 0;
  // The leaderboard screen, or null.
  virtual RankingsScreen* Rankings() const = 0;
};

}  // namespace UserData
