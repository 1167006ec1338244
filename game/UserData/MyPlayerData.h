#pragma once
// MyPlayerData: the player's whole saved state, kept as "playerData.json":
// {"isFirstTimeGame":b,"currency":{...},"inventory":{...},"shop":{...},"knockerData":[...]}.
//
// The game makes a record from its five values; the construction without arguments (every part
// at its defaults) is there for the record readers only.
#include <memory>
#include <vector>

#include "Common/CurrencySystem/PlainData/CurrencyData.h"
#include "Common/Player/PlayerData.h"
#include "Common/Shop/PlainData/ShopData.h"
#include "Objects/Knocker/KnockerData.h"
#include "Player/PlayerData/MyInventoryData.h"

class MyPlayerData : public Common::Player::PlayerData {
 public:
  using Base = Common::Player::PlayerData;

  MyPlayerData() = default;
  MyPlayerData(bool firstTimeGame, std::shared_ptr<Common::CurrencySystem::PlainData::CurrencyData> currencyRecord,
               std::shared_ptr<Player::PlayerData::MyInventoryData> inventoryRecord,
               std::shared_ptr<Common::Shop::PlainData::ShopData> shopRecord,
               std::vector<std::shared_ptr<KnockerData>> knockerRecords)
      : isFirstTimeGame(firstTimeGame),
        currency(std::move(currencyRecord)),
        inventory(std::move(inventoryRecord)),
        shop(std::move(shopRecord)),
        knockerData(std::move(knockerRecords)) {}

  template <class V>
  void Fields(V& v) {
    v.Public("isFirstTimeGame", isFirstTimeGame);
    v.Public("currency", currency);
    v.Public("inventory", inventory);
    v.Public("shop", shop);
    v.Public("knockerData", knockerData);
  }

  bool isFirstTimeGame = false;
  // Never null in a record read back: a file without a part gets that part's defaults.
  std::shared_ptr<Common::CurrencySystem::PlainData::CurrencyData> currency =
      std::make_shared<Common::CurrencySystem::PlainData::CurrencyData>();
  std::shared_ptr<Player::PlayerData::MyInventoryData> inventory = std::make_shared<Player::PlayerData::MyInventoryData>();
  std::shared_ptr<Common::Shop::PlainData::ShopData> shop = std::make_shared<Common::Shop::PlainData::ShopData>();
  std::vector<std::shared_ptr<KnockerData>> knockerData;
};
