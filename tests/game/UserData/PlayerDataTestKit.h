/*
 * Sets up what the player-data manager needs to run from start-up to save: default records, event
 * channels, a scene builder and an engine whose data folder is temporary. A test owns one world,
 * calls Build to fill the active scene, and then steps the engine so that loading begins. The
 * assets belong to the world and not to the scene, so channels and their listeners survive a
 * restart of the engine or a scene reload. Saved reads back the file that the manager wrote.
 */
#pragma once
// The player-data start-up in a small scene: a temporary data folder, the test catalogue with a
// default wallet (30 coins), inventory (老板 equipped) and shop (大侠 for 5, 3 in stock; 恭喜发财
// for 9, 1 in stock), the channels, a knocker with its manager, and the player-data manager
// built as a scene would (fields set before it wakes).
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Common/CurrencySystem/CurrencyDataObject.h"
#include "Common/Inventory/InventoryDataObject.h"
#include "Common/Shop/ScirptableObjects/ShopDataObject.h"
#include "Common/Utils/EventChannels/ScriptableObjects/VoidEventChannelSO.h"
#include "Common/Animation/CharacterAnimController.h"
#include "Objects/Knocker/Knocker.h"
#include "Objects/Knocker/KnockerManager.h"
#include "UserData/MyPlayerDataManager.h"
#include "engine/core/ActivationBatch.h"
#include "engine/core/Engine.h"
#include "engine/storage/Application.h"
#include "game/Common/Shop/EconomyTestScene.h"
#include "support/TempFolder.h"

namespace player_test {

using namespace economy_test;
using UserData::MyPlayerDataManager;

// Member order matters: the default inventory and shop are built from catalogue entries, so the
// catalogue must be declared first.
struct PlayerAssets {
  TestCatalogue catalogue;
  // The current and the collected coins, both of which appear as 30 in a new player's file.
  std::shared_ptr<Common::CurrencySystem::CurrencyDataObject> defaultCurrency =
      std::make_shared<Common::CurrencySystem::CurrencyDataObject>(30, 30, "DefaultCurrency");
  std::shared_ptr<Common::Inventory::InventoryDataObject> defaultInventory = std::make_shared<Common::Inventory::InventoryDataObject>(
      std::vector<std::shared_ptr<Common::Inventory::InventoryItemDataObject>>{
          std::make_shared<Common::Inventory::InventoryItemDataObject>(catalogue.laoban, 1, true)},
      "DefaultInventory");
  std::shared_ptr<Common::Shop::ScirptableObjects::ShopDataObject> defaultShop = MakeShop();
  std::shared_ptr<IntEventChannelSO> coinChange = std::make_shared<IntEventChannelSO>("CoinChangeChannel");
  std::shared_ptr<IntEventChannelSO> coinUpdate = std::make_shared<IntEventChannelSO>("CoinUpdatedChannel");
  std::shared_ptr<VoidEventChannelSO> ready = std::make_shared<VoidEventChannelSO>("PlayerDataReadyChannel");
  std::shared_ptr<VoidEventChannelSO> knockedGround = std::make_shared<VoidEventChannelSO>("KnockedGroundChannel");

  std::shared_ptr<Common::Shop::ScirptableObjects::ShopDataObject> MakeShop() {
    auto shop = std::make_shared<Common::Shop::ScirptableObjects::ShopDataObject>("DefaultShop");
    // After the item come version, price and stock: 1, 5, 3 is saved as version 1, value 5 and
    // count 3.
    shop->Init({std::make_shared<Common::Shop::ShopItemDataObject>(catalogue.daxia, 1, 5, 3),
                std::make_shared<Common::Shop::ShopItemDataObject>(catalogue.gongxi, 1, 9, 1)},
               {}, 1);
    return shop;
  }
};

// Options of a scene build.
struct SceneSetup {
  // When false, the manager's playerControl stays unset and the manager has to create a player
  // below itself.
  bool withPlayer = true;  // a player object with its controller, set in the manager
  // When false, the knocker manager is left out too, so no knocker record is registered in that
  // scene.
  bool withKnocker = true;
  bool needInitUI = true;
};

// Plain pointers into the scene, null for parts that were not requested. They own nothing and must
// not be used after the scene is reloaded or the engine is replaced.
struct BuiltScene {
  MyPlayerDataManager* manager = nullptr;
  Player::MyPlayerController* player = nullptr;
  Knocker* knocker = nullptr;
};

// Builds the player-data part of a scene into the active scene (call inside a scene build or an
// ActivationBatch).
inline BuiltScene BuildPlayerScene(engine::Scene& scene, PlayerAssets& a, const SceneSetup& setup = {}) {
  BuiltScene built;
  if (setup.withKnocker) {
    engine::GameObject* knockerObject = scene.CreateGameObject("Knocker");
    built.knocker = knockerObject->AddComponent<Knocker>();
    engine::GameObject* character = scene.CreateGameObject("Character", knockerObject->transform());
    built.knocker->animController = engine::Ref<CharacterAnimController>(character->AddComponent<CharacterAnimController>());
    auto* knockers = scene.CreateGameObject("KnockerManager")->AddComponent<KnockerManager>();
    knockers->defaultKnockerToDisplay = engine::Ref<Knocker>(built.knocker);
  }
  engine::GameObject* managerObject = scene.CreateGameObject("PlayerDataManager");
  built.manager = managerObject->AddComponent<MyPlayerDataManager>();
  // This and the following fields must be set before the manager wakes, which is why the caller
  // has to hold activation back.
  built.manager->needInitUI = setup.needInitUI;
  built.manager->DefaultCurrency = engine::Ref<Common::CurrencySystem::CurrencyDataObject>(a.defaultCurrency);
  built.manager->DefaultInventory = engine::Ref<Common::Inventory::InventoryDataObject>(a.defaultInventory);
  built.manager->DefaultShopData = engine::Ref<Common::Shop::ScirptableObjects::ShopDataObject>(a.defaultShop);
  built.manager->PlayerDataInitCompleteEvent = engine::Ref<VoidEventChannelSO>(a.ready);
  built.manager->ItemDatabaseSo = engine::Ref<ItemDatabaseSO>(a.catalogue.database);
  built.manager->CoinChange = engine::Ref<IntEventChannelSO>(a.coinChange);
  built.manager->CoinUpdate = engine::Ref<IntEventChannelSO>(a.coinUpdate);
  if (setup.withPlayer) {
    engine::GameObject* playerObject = scene.CreateGameObject("Player");
    built.player = playerObject->AddComponent<Player::MyPlayerController>();
    // The inventory sits on the player's own object. The two categories below let it sort phrases
    // into forms of address and sentences.
    auto* inventory = playerObject->AddComponent<Player::PlayerData::MyInventoryController>();
    inventory->callMeCategory = engine::Ref<ItemCategory>(a.catalogue.callMe);
    inventory->sentenceCategory = engine::Ref<ItemCategory>(a.catalogue.sentence);
    built.player->inventory = engine::Ref<Player::PlayerData::MyInventoryController>(inventory);
    built.player->OnKnockedGroundEvent = engine::Ref<VoidEventChannelSO>(a.knockedGround);
    built.manager->playerControl = engine::Ref<Player::MyPlayerController>(built.player);
  }
  return built;
}

inline std::string ReadFile(const std::string& path) {
  // Binary mode keeps the bytes as they are, so contents can be compared exactly. A file that
  // cannot be opened gives an empty string, the same as an empty file.
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// An engine over a temporary data folder.
struct PlayerDataWorld {
  test_support::TempFolder folder;
  // Initialised between the folder and the engine, in declaration order: the folder must exist to
  // have a path, and the path must be set before the engine starts.
  std::string dataPath = [this] {
    engine::Application::SetPersistentDataPath(folder.Path());
    return folder.Path();
  }();
  std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
  PlayerAssets assets;

  ~PlayerDataWorld() {
    // Members are destroyed in reverse order, which would drop the assets before the engine.
    // Resetting the engine here ends it while the assets, the folder and the data path are all
    // still in place.
    engine.reset();
    engine::Application::SetPersistentDataPath("");
  }

  std::string SavedPath() const { return folder / MyPlayerDataManager::kFileName; }
  // Reads the file anew on each call, so it shows the last completed save and not the record in
  // memory.
  std::string Saved() const { return ReadFile(SavedPath()); }

  BuiltScene Build(const SceneSetup& setup = {}) {
    // Lives until the return, after every field has been set. The objects then wake together, and
    // the manager starts loading on the next engine step.
    engine::ActivationBatch batch;
    return BuildPlayerScene(engine->ActiveScene(), assets, setup);
  }
};

}  // namespace player_test
