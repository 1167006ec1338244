#pragma once
// MyPlayerDataManager: loads the player's record ("playerData.json") before the first frame of
// the scene, or builds a new one from the default assets and saves it at once; applies it to
// the scene (the knockers, the player object's wallet, shop and inventory, the screens and the
// coin counter); waits 1.5 s of game time; shows "玩家数据载入完成..." and raises the data-ready
// channel. The record is written back when the manager is disabled (scene unload, quit) and
// when the application is paused or sent to the background; a scene whose knocker manager
// registers no knocker keeps the knocker records that were loaded.
//
// Failures, and what the player keeps:
//  - a file that cannot be parsed is kept by the store as "playerData.json.bad" and replaced by
//    the defaults;
//  - a file that exists but cannot be read (permissions, I/O error) is never overwritten in that
//    run: the game runs from the defaults in memory, an error is logged, and saves are skipped;
//  - a save that fails (full disk, read-only folder) is logged; the game goes on with the record
//    in memory and later saves are tried again;
//  - a record holding a non-finite number is not written (logged); the file keeps its last good
//    content;
//  - the preference store cannot hold this record: with the factory set to it, nothing is read
//    or written and each attempt logs an error; the game starts from the defaults.
// An error while applying the record ends the start-up there (logged); the ready signal is then
// not raised.
#include <memory>
#include <string>
#include <vector>

#include "Common/CurrencySystem/CurrencyDataObject.h"
#include "Common/GenericSingletonClass.h"
#include "Common/Inventory/InventoryDataObject.h"
#include "Common/Item/ScriptableObjects/ItemDatabaseSO.h"
#include "Common/Shop/ScirptableObjects/ShopDataObject.h"
#include "Common/Utils/EventChannels/ScriptableObjects/IntEventChannelSO.h"
#include "Common/Utils/EventChannels/ScriptableObjects/VoidEventChannelSO.h"
#include "Objects/Knocker/KnockerData.h"
#include "Player/MyPlayerController.h"
#include "UserData/MyPlayerData.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"

namespace UserData {

class MyPlayerDataManager : public GenericSingletonClass<MyPlayerDataManager> {
 public:
  static constexpr const char* kFileName = "playerData.json";
  static constexpr const char* kLoadingToast = "载入玩家数据中...";
  static constexpr const char* kLoadedToast = "玩家数据载入完成...";
  static constexpr float kReadyDelay = 1.5f;

  engine::Ref<Player::MyPlayerController> playerControl;
  bool needInitUI = true;
  engine::Ref<Common::CurrencySystem::CurrencyDataObject> DefaultCurrency;
  engine::Ref<Common::Inventory::InventoryDataObject> DefaultInventory;
  engine::Ref<Common::Shop::ScirptableObjects::ShopDataObject> DefaultShopData;
  engine::Ref<VoidEventChannelSO> PlayerDataInitCompleteEvent;
  engine::Ref<Common::Item::ScriptableObjects::ItemDatabaseSO> ItemDatabaseSo;
  engine::Ref<IntEventChannelSO> CoinChange;
  engine::Ref<IntEventChannelSO> CoinUpdate;

  // The loaded record (null before loading).
  const std::shared_ptr<MyPlayerData>& playerData() const { return _data; }

  // The start-up routine from its first step; returns at its 1.5 s wait.
  void LoadPlayerData();
  // The wallet's test on the player's coins.
  bool IsCoinChangeValid(int valueChanged) const;
  // Gives coins back (a refund, not counted as collected coins).
  void RefundCoins(int amount);
  void ApplyPlayerDataToScene();
  void SetupPlayerController();
  // Writes the live state into the record and the file (nothing before a record is loaded).
  void SavePlayerData();
  void CreatePlayerDataAndSave(engine::Ref<Common::CurrencySystem::CurrencyDataObject> currency,
                               engine::Ref<Common::Inventory::InventoryDataObject> inventory,
                               engine::Ref<Common::Shop::ScirptableObjects::ShopDataObject> shop,
                               std::vector<std::shared_ptr<KnockerData>> knockerData);
  bool IsFirstTimeGame() const;
  void SetIsFirstTimeGame(bool value);

  // True once the start-up has raised the ready signal.
  bool isReady() const { return _ready; }

  void Start() override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;

 private:
  static engine::Task<void> LoadPlayerDataRoutine(engine::Ref<MyPlayerDataManager> self);
  std::shared_ptr<MyPlayerData> LoadRecord();
  void WriteRecord();

  std::shared_ptr<MyPlayerData> _data;
  // The file exists but could not be read: it is not overwritten in this run.
  bool _keepUnreadableFile = false;
  bool _ready = false;
};

}  // namespace UserData
