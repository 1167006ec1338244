/*
 * Moves the player's record between the file, memory and the live scene. LoadPlayerDataRoutine
 * fills _data through LoadRecord or, when that gives null, through CreatePlayerDataAndSave, then
 * hands its parts to the controllers and screens, and raises the ready event after a wait.
 * SavePlayerData goes the other way: it converts the controllers' state back into _data and passes
 * it to WriteRecord. Both directions get their store from RecordStore, and _keepUnreadableFile,
 * set by a failed read, blocks later writes. Everything that needs _data or the controllers relies
 * on the load having come first.
 */
#include "UserData/MyPlayerDataManager.h"

#include <exception>
#include <utility>

#include "Common/CurrencySystem/CurrencyDataConverter.h"
#include "Common/Inventory/InventoryDataConverter.h"
#include "Common/Shop/PlainData/ShopDataConverter.h"
#include "Common/SceneService.h"
#include "Common/Utils/ScreenLogger.h"
#include "Objects/Knocker/KnockerManager.h"
#include "UserData/MyPlayerDataManagerInstance.h"
#include "UserData/PlayerDataScreens.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Wait.h"

namespace UserData {

using Common::CurrencySystem::CurrencyController;
using Common::Shop::MonoBehaviors::ShopController;
using Player::PlayerData::MyInventoryController;
using Player::PlayerData::MyInventoryData;

namespace {

constexpr const char* kStartUpStopped = "MyPlayerDataManager.LoadPlayerData stopped";
constexpr const char* kPreferenceStoreRefused =
    "MyPlayerDataManager: the preference store cannot hold the player record (it keeps no nested record or "
    "list); nothing is read or written, use the JSON format";

// The factory's store for the record, or null (with the error logged) when the factory is set to
// a format that cannot hold it. A factory that cannot be reached (during teardown) means JSON.
std::unique_ptr<Common::Player::PlayerDataManager<MyPlayerData>> RecordStore() {
  // The format is tested before a store is requested, so callers need only a null check:
  // LoadRecord then falls back to the defaults and WriteRecord skips the write.
  MyPlayerDataManagerInstance* factory = MyPlayerDataManagerInstance::Instance();
  if (!factory) return std::make_unique<Common::Player::FilePlayerDataManager<MyPlayerData>>();
  if (factory->dataFormat != PlayerDataFormat::JSON) {
    if (factory->dataFormat == PlayerDataFormat::PlayerPrefs) engine::Log::Error(kPreferenceStoreRefused);
    else factory->GetPlayerDataManager<MyPlayerData>();  // logs the unknown format
    return nullptr;
  }
  return factory->GetPlayerDataManager<MyPlayerData>();
}

}  // namespace

void MyPlayerDataManager::Start() {
  // A record that is already present, for instance after an earlier call of LoadPlayerData, is not
  // loaded over.
  if (_data) return;
  ScreenLogger::Instance()->LogText(kLoadingToast);
  LoadPlayerData();
}

// Passes a Ref instead of a bare this, because the routine goes on after its wait and must be able
// to tell whether the manager still exists.
void MyPlayerDataManager::LoadPlayerData() { LoadPlayerDataRoutine(engine::Ref<MyPlayerDataManager>(this)); }

// The work is split into two guarded lambdas because co_await cannot stand inside a plain lambda.
// Capturing self by reference is fine here: it is a by-value parameter and so lives in the
// coroutine's frame across the wait.
engine::Task<void> MyPlayerDataManager::LoadPlayerDataRoutine(engine::Ref<MyPlayerDataManager> self) {
  // A failure that no step below handles ends the start-up at the error boundary.
  const bool applied = engine::CatchAndLog(kStartUpStopped, [&self] {
    // Null covers three cases alike: no record from the store, a failed read, and a format that
    // cannot hold the record.
    self->_data = self->LoadRecord();
    if (!self->_data) {
      std::vector<std::shared_ptr<KnockerData>> knockers{KnockerData::CreateDefault()};
      engine::Log::Info("No User Data, Create from default");
      self->CreatePlayerDataAndSave(self->DefaultCurrency, self->DefaultInventory, self->DefaultShopData, knockers);
    }
    // Runs for a loaded and a new record alike, so the scene is set up in one way only.
    self->ApplyPlayerDataToScene();
  });
  if (!applied) co_return;

  co_await engine::Wait::Seconds(kReadyDelay);
  // The manager may have been destroyed during the wait, for example by a scene change; no member
  // may be touched before this test.
  if (!self) co_return;
  engine::CatchAndLog(kStartUpStopped, [&self] {
    ScreenLogger::Instance()->LogText(kLoadedToast);
    // Set before the event is raised, so handlers that ask isReady already get true.
    self->_ready = true;
    if (self->PlayerDataInitCompleteEvent) self->PlayerDataInitCompleteEvent->RaiseEvent();
  });
}

std::shared_ptr<MyPlayerData> MyPlayerDataManager::LoadRecord() {
  const auto store = RecordStore();
  if (!store) return nullptr;
  // Only the store's read errors are handled here; anything else is a fault for the boundary.
  try {
    return store->LoadData(kFileName);
  } catch (const engine::IOError& e) {
    // Set before returning, because the caller builds the defaults next and tries to save them at
    // once; the flag makes WriteRecord leave the existing file alone.
    _keepUnreadableFile = true;
    engine::Log::Error(std::string("MyPlayerDataManager: the saved player data cannot be read (") + e.what() +
                       "); playing from the defaults, and the file is not overwritten in this run");
  } catch (const engine::JsonError&) {
    // Not a valid record: the store kept a copy; the defaults replace it.
  }
  return nullptr;
}

void MyPlayerDataManager::CreatePlayerDataAndSave(engine::Ref<Common::CurrencySystem::CurrencyDataObject> currency,
                                                  engine::Ref<Common::Inventory::InventoryDataObject> inventory,
                                                  engine::Ref<Common::Shop::ScirptableObjects::ShopDataObject> shop,
                                                  std::vector<std::shared_ptr<KnockerData>> knockerData) {
  auto currencyRecord = Common::CurrencySystem::CurrencyDataConverter().ConvertFrom(currency);
  auto inventoryRecord = Common::Inventory::InventoryDataConverter(ItemDatabaseSo).ConvertFrom(inventory);
  auto shopRecord = Common::Shop::PlainData::ShopDataConverter(ItemDatabaseSo).ConvertFrom(shop);
  // The converter's result is the general inventory record; only its items are carried over into
  // the game's own type.
  auto myInventory = std::make_shared<MyInventoryData>(inventoryRecord->items);
  // The leading true marks the record as a first game, which UIControl later reads to start the
  // tutorial.
  _data = std::make_shared<MyPlayerData>(true, std::move(currencyRecord), std::move(myInventory), std::move(shopRecord),
                                         std::move(knockerData));
  WriteRecord();
}

void MyPlayerDataManager::ApplyPlayerDataToScene() {
  // Uses _data without a test, so a record must be in place before this is called.
  KnockerManager::Instance()->InitKnockers(_data->knockerData);
  SetupPlayerController();
  if (!needInitUI) return;
  if (PlayerDataScreens* screens = SceneService<PlayerDataScreens>::Find()) screens->ShowCoins(_data->currency->coinCurrent);
}

void MyPlayerDataManager::SetupPlayerController() {
  // Parts set in the scene are kept and only missing ones are added: a player with a wallet but no
  // shop keeps the wallet and gains a shop component.
  if (!playerControl) {
    engine::GameObject* go = gameObject()->scene()->CreateGameObject("PlayerController", transform());
    playerControl = engine::Ref<Player::MyPlayerController>(go->AddComponent<Player::MyPlayerController>());
  }
  engine::GameObject* player = playerControl->gameObject();
  if (!playerControl->currency)
    playerControl->currency = engine::Ref<CurrencyController>(player->AddComponent<CurrencyController>());
  // The order matters: the shop is given the wallet, and the inventory is given both, so each must
  // exist before the next Init.
  playerControl->currency->Init(_data->currency, CoinChange, CoinUpdate);
  if (!playerControl->shop) playerControl->shop = engine::Ref<ShopController>(player->AddComponent<ShopController>());
  playerControl->shop->Init(_data->shop, playerControl->currency, ItemDatabaseSo);
  if (!playerControl->inventory)
    playerControl->inventory = engine::Ref<MyInventoryController>(player->AddComponent<MyInventoryController>());
  playerControl->inventory->Init(_data->inventory, playerControl->currency, playerControl->shop, ItemDatabaseSo);

  if (!needInitUI) return;
  // Comes last because ShowPlayer passes the player's inventory and shop on to the screens, and
  // both are filled in by now.
  if (PlayerDataScreens* screens = SceneService<PlayerDataScreens>::Find()) screens->ShowPlayer(*playerControl);
}

bool MyPlayerDataManager::IsCoinChangeValid(int valueChanged) const {
  // Needs playerControl and its wallet, so it may be called only after SetupPlayerController.
  return playerControl->currency->IsCoinChangeValid(valueChanged);
}

void MyPlayerDataManager::RefundCoins(int amount) { playerControl->currency->Refund(amount); }

void MyPlayerDataManager::SavePlayerData() {
  // OnDisable can come before a record was loaded; returning here keeps an empty state from being
  // written over the file.
  if (!_data) return;
  // A scene without a knocker (the coin pusher) keeps the knocker records it loaded.
  if (KnockerManager* knockers = KnockerManager::Instance())
    if (auto records = knockers->GetData(); !records.empty()) _data->knockerData = std::move(records);
  // Each part is replaced only when its live controller can supply it; otherwise the value already
  // in _data stays and is written again.
  if (playerControl) {
    if (playerControl->inventory) {
      const auto entries = playerControl->inventory->GetData();
      auto inventory = std::make_shared<MyInventoryData>(
          Common::Inventory::InventoryDataConverter(ItemDatabaseSo)
              .ConvertFrom(engine::Ref<Common::Inventory::InventoryDataObject>(entries))
              ->items);
      // Copied separately because the new inventory is built from the converted items alone;
      // without this line the custom entries would be missing from the save.
      inventory->customStringItemDatas = playerControl->inventory->GetCustomData();
      _data->inventory = inventory;
    }
    if (playerControl->shop && playerControl->shop->GetData())
      _data->shop = Common::Shop::PlainData::ShopDataConverter(ItemDatabaseSo)
                        .ConvertFrom(engine::Ref<Common::Shop::ScirptableObjects::ShopDataObject>(playerControl->shop->GetData()));
    if (playerControl->currency && playerControl->currency->GetData())
      _data->currency = Common::CurrencySystem::CurrencyDataConverter().ConvertFrom(
          engine::Ref<Common::CurrencySystem::CurrencyDataObject>(playerControl->currency->GetData()));
  }
  WriteRecord();
}

void MyPlayerDataManager::WriteRecord() {
  // Tested before the store is requested, so this also covers the first save of freshly built
  // defaults.
  if (_keepUnreadableFile) {
    engine::Log::Warning("MyPlayerDataManager: not saved, the unreadable player data file is kept");
    return;
  }
  const auto store = RecordStore();
  if (!store) return;
  // The store's write errors: a failed write, a number the file cannot hold.
  const auto notSaved = [](const std::exception& e) {
    // Shared by the two handlers below, which catch just these error types; other exceptions pass
    // on to the caller.
    engine::Log::Error(std::string("MyPlayerDataManager: the player data was not saved: ") + e.what());
  };
  try {
    // A failure here leaves _data untouched, so a later pause or disable tries again with the
    // state of that moment.
    store->SaveData(*_data, kFileName);
  } catch (const engine::IOError& e) {
    notSaved(e);
  } catch (const engine::JsonError& e) {
    notSaved(e);
  }
}

bool MyPlayerDataManager::IsFirstTimeGame() const { return _data && _data->isFirstTimeGame; }

void MyPlayerDataManager::SetIsFirstTimeGame(bool value) {
  // Changes memory only and is ignored before a record exists; the file follows at the next save.
  if (_data) _data->isFirstTimeGame = value;
}

void MyPlayerDataManager::OnDisable() { SavePlayerData(); }

void MyPlayerDataManager::OnApplicationPause(bool paused) {
  // Saves on the way into the pause; resuming changes nothing that needs writing.
  if (paused) SavePlayerData();
}

}  // namespace UserData
