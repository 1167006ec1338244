#pragma once
// CurrencyDataObject: the wallet the controller works on; the same asset type holds the default
// wallet of a new player (loaded from content, read and never changed).
#include <string>

#include "Common/Utils/EventChannels/ScriptableObjects/DescriptionSO.h"

namespace Common::CurrencySystem {

class CurrencyDataObject : public DescriptionSO {
 public:
  CurrencyDataObject(int current, int collected, std::string name = "")
      : DescriptionSO(std::move(name)), coinCurrent(current), coinCollected(collected) {}

  int coinCurrent = 0;
  // Lifetime total of coins gained; never decreases.
  int coinCollected = 0;
};

}  // namespace Common::CurrencySystem
