#pragma once
// CoinCounter: the number of coins the upkeep takes to be on the coin field. Only scene events
// change it (a spawner's OnSpawn, trigger zones); no bounds.
#include "engine/core/Component.h"

namespace Objects::Coin {

class CoinCounter : public engine::Component {
 public:
  int currentCoinCount = 0;

  void IncreaseCoinCount() { ++currentCoinCount; }
  void DecreaseCoinCount() { --currentCoinCount; }
};

}  // namespace Objects::Coin
