// The player record's start-up and saves: first and second start, files that cannot be parsed
// or read, failed saves, the scene without a player object or without screen links, the saves
// on pause and at scene unload, and the stores and values that cannot be written.
#include "UserData/MyPlayerDataManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "PlayerDataTestKit.h"
#include "UI/UIControl.h"
#include "UI/Widgets/ResourceCountPanel.h"
#include "UserData/MyPlayerDataManagerInstance.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"

namespace {

using namespace player_test;
namespace fs = std::filesystem;

constexpr float kDt = 1.0f / 60.0f;

// The new player's file for the test defaults.
std::string NewPlayerFile() {
  return std::string(R"({"isFirstTimeGame":true,"currency":{"coinCurrent":30,"coinCollected":30},)") +
         R"("inventory":{"items":[{"_assetGuid":{"assetGUID":")" + kLaoban +
         R"("},"_isEquipped":true,"_count":1}],"customStringItemDatas":[]},)" +
         R"("shop":{"items":[{"_assetGuid":{"assetGUID":")" + kDaxia + R"("},"Version":1,"_count":3,"_value":5},)" +
         R"({"_assetGuid":{"assetGUID":")" + kGongxi + R"("},"Version":1,"_count":1,"_value":9}],"records":[],"version":1},)" +
         R"("knockerData":[{"isInitialized":true,"name":"小可爱","probabilityToGenCoin":0.5}]})";
}

struct ManagerTest : ::testing::Test {
  PlayerDataWorld world;
  int readyRaises = 0;
  std::vector<int> coinUpdates;

  ManagerTest() {
    world.assets.ready->OnEventRaised.AddKeyed(this, [this] { ++readyRaises; });
    world.assets.coinUpdate->OnEventRaised.AddKeyed(this, [this](int n) { coinUpdates.push_back(n); });
  }

  // A UI root with a coin counter.
  ResourceCountPanel* AddCoinCounter() {
    engine::ActivationBatch batch;
    engine::Scene& scene = world.engine->ActiveScene();
    auto* root = scene.CreateGameObject("UIRoot")->AddComponent<UIControl>();
    engine::GameObject* counterObject = scene.CreateGameObject("Gold");
    auto* counter = counterObject->AddComponent<ResourceCountPanel>();
    counter->countText = engine::Ref<engine::Label>(scene.CreateGameObject("Count")->AddComponent<engine::Label>());
    root->goldCountPanel = engine::Ref<ResourceCountPanel>(counter);
    return counter;
  }

  // Quits the engine (the saves run) and starts a fresh one, as a second run of the program.
  void Restart() {
    world.engine->Quit();
    world.engine.reset();
    world.engine = std::make_unique<engine::Engine>();
  }
};

TEST_F(ManagerTest, FirstStartBuildsSavesAndAnnouncesTheDefaults) {
  ResourceCountPanel* counter = AddCoinCounter();
  BuiltScene s = world.Build();
  engine::LogCapture log;
  world.engine->Step(kDt);
  EXPECT_EQ(log.Texts(engine::LogLevel::Info),
            (std::vector<std::string>{"载入玩家数据中...", "No User Data, Create from default"}));
  // The file is there at once, with the new player's content.
  EXPECT_EQ(world.Saved(), NewPlayerFile());
  EXPECT_EQ(counter->countText->text(), "30");
  EXPECT_EQ(coinUpdates, std::vector<int>{30});
  EXPECT_EQ(s.knocker->data->name.value_or(""), "小可爱");
  EXPECT_TRUE(s.manager->playerData()->isFirstTimeGame);

  world.engine->RunFor(1.45f);
  EXPECT_EQ(readyRaises, 0);
  world.engine->RunFor(0.1f);
  EXPECT_EQ(readyRaises, 1);
  EXPECT_TRUE(log.Contains("玩家数据载入完成..."));
  world.engine->RunFor(2.0f);
  EXPECT_EQ(readyRaises, 1);
}

TEST_F(ManagerTest, SecondStartShowsEveryChangeOfTheFirst) {
  BuiltScene s = world.Build();
  world.engine->RunFor(2.0f);
  // Buy one 大侠, rename the knocker, add an own word, clear the first-game flag.
  auto& shop = *s.player->shop;
  std::shared_ptr<ShopItemController> daxia;
  for (const auto& w : *shop.items())
    if (w->GetDisplayName() == "大侠") daxia = w;
  shop.OnNewTransactionIn(std::make_shared<Common::Shop::ShopTransaction>(daxia, Common::Shop::ShopTransactionType::Buy, 1),
                          [](auto) {});
  world.engine->RunFor(1.0f);
  s.knocker->data->name = "阿福";
  s.player->inventory->AddNewCustomStringSentence("早安");
  s.manager->SetIsFirstTimeGame(false);

  Restart();
  engine::LogCapture log;
  BuiltScene second = world.Build();
  world.engine->RunFor(2.0f);
  EXPECT_FALSE(log.Contains("No User Data, Create from default"));
  EXPECT_EQ(readyRaises, 2);
  const auto& record = *second.manager->playerData();
  EXPECT_FALSE(record.isFirstTimeGame);
  EXPECT_EQ(second.player->currency->GetCurrentCoinCount(), 25);
  EXPECT_EQ(second.knocker->data->name.value_or(""), "阿福");
  ASSERT_EQ(record.shop->records.size(), 1u);
  EXPECT_EQ(record.shop->records[0]->transaction->Count, 1);
  EXPECT_EQ(second.player->shop->items()->at(0)->Count(), 2);
  std::vector<std::string> owned;
  for (const auto& w : *second.player->inventory->items()) owned.push_back(w->GetDisplayName() + "x" + std::to_string(w->Count()));
  EXPECT_EQ(owned, (std::vector<std::string>{"早安x1", "老板x1", "大侠x1"}));
}

TEST(ManagerFiles, FilesThatCannotBeUsedGiveTheDefaultsAndKeepThePlayersData) {
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> prepare;
    const char* errorFragment;  // expected in the log; null: no error
    bool overwritten;           // the file is replaced by the new player's content
    bool keptAsBad;             // a copy named .bad holds the old bytes
  };
  const std::vector<Case> cases = {
      {"invalid JSON", [](const std::string& p) { std::ofstream(p) << R"({"isFirstTimeGame":tru)"; }, nullptr, true, true},
      {"not an object", [](const std::string& p) { std::ofstream(p) << "[1,2]"; }, nullptr, true, true},
      // A file that exists but whose reading fails with an I/O error, whoever runs the test.
      {"unreadable", [](const std::string& p) { fs::create_symlink("/proc/self/mem", p); },
       "the saved player data cannot be read", false, false},
      // Invalid, and no copy can be kept (its place is taken by a folder): the file is left.
      {"invalid JSON, no copy possible",
       [](const std::string& p) {
         std::ofstream(p) << R"({"isFirstTimeGame":tru)";
         fs::create_directories(p + ".bad/x");
       },
       "and no copy of it can be kept", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerDataWorld w;
    c.prepare(w.SavedPath());
    const bool wasLink = fs::is_symlink(w.SavedPath());
    const std::string before = wasLink ? std::string() : w.Saved();
    int ready = 0;
    w.assets.ready->OnEventRaised.AddKeyed(&ready, [&ready] { ++ready; });
    engine::LogCapture log;
    BuiltScene s = w.Build();
    w.engine->RunFor(2.0f);
    EXPECT_EQ(ready, 1);
    EXPECT_TRUE(s.manager->playerData()->isFirstTimeGame);
    EXPECT_EQ(s.player->currency->GetCurrentCoinCount(), 30);
    if (c.errorFragment) {
      EXPECT_TRUE(log.ContainsFragment(c.errorFragment));
    } else {
      EXPECT_FALSE(log.ContainsFragment("MyPlayerDataManager"));
    }
    if (c.overwritten) {
      EXPECT_EQ(w.Saved(), NewPlayerFile());
    }
    if (c.keptAsBad) {
      EXPECT_EQ(ReadFile(w.SavedPath() + ".bad"), before);
    }
    // Quitting saves again, except over a file that could not be read.
    w.engine->Quit();
    EXPECT_EQ(fs::is_symlink(w.SavedPath()), wasLink);
    if (!c.overwritten && !wasLink) {
      EXPECT_EQ(w.Saved(), before);
    }
    w.assets.ready->OnEventRaised.RemoveKeyed(&ready);
  }
}

TEST_F(ManagerTest, AFailedFirstSaveIsLoggedAndTheGameGoesOn) {
  // The file's place is taken by a folder: there is no record, and no file can be written.
  fs::create_directory(world.SavedPath());
  engine::LogCapture log;
  BuiltScene s = world.Build();
  world.engine->RunFor(2.0f);
  EXPECT_TRUE(log.ContainsFragment("MyPlayerDataManager: the player data was not saved"));
  EXPECT_EQ(readyRaises, 1);
  EXPECT_EQ(s.player->currency->GetCurrentCoinCount(), 30);
  // Once the folder is gone, the next save writes the record kept in memory.
  fs::remove(world.SavedPath());
  s.player->currency->CoinChange(4);
  world.engine->SetApplicationPaused(true);
  EXPECT_NE(world.Saved().find(R"("currency":{"coinCurrent":34,"coinCollected":34})"), std::string::npos);
}

TEST_F(ManagerTest, SceneWithoutAPlayerObjectGetsOneUnderTheManager) {
  BuiltScene s = world.Build({.withPlayer = false});
  world.engine->RunFor(2.0f);
  ASSERT_TRUE(s.manager->playerControl);
  engine::GameObject* go = s.manager->playerControl->gameObject();
  EXPECT_EQ(go->name(), "PlayerController");
  EXPECT_EQ(go->transform()->parent(), s.manager->transform());
  EXPECT_NE(go->GetComponent<Common::CurrencySystem::CurrencyController>(), nullptr);
  EXPECT_NE(go->GetComponent<Common::Shop::MonoBehaviors::ShopController>(), nullptr);
  EXPECT_NE(go->GetComponent<Player::PlayerData::MyInventoryController>(), nullptr);
  EXPECT_EQ(readyRaises, 1);
  // Without categories its phrase is the defaults'; a knock shows nothing and breaks nothing.
  EXPECT_EQ(s.manager->playerControl->inventory->GetPhrase(), "大爷,我爱您");
}

TEST_F(ManagerTest, WithoutUILinksTheCounterIsLeftButTheWalletStillAnnounces) {
  ResourceCountPanel* counter = AddCoinCounter();
  world.Build({.needInitUI = false});
  world.engine->RunFor(2.0f);
  EXPECT_EQ(counter->countText->text(), "");
  EXPECT_EQ(coinUpdates, std::vector<int>{30});
  EXPECT_EQ(readyRaises, 1);
}

TEST_F(ManagerTest, PauseWritesWhatAQuitWouldWrite) {
  BuiltScene s = world.Build();
  world.engine->RunFor(2.0f);
  s.player->currency->CoinChange(7);
  s.knocker->data->name = "小白";
  world.engine->SetApplicationPaused(true);
  const std::string onPause = world.Saved();
  EXPECT_NE(onPause.find(R"("coinCurrent":37)"), std::string::npos);
  EXPECT_NE(onPause.find(R"("name":"小白")"), std::string::npos);
  world.engine->SetApplicationPaused(false);
  world.engine->Quit();
  EXPECT_EQ(world.Saved(), onPause);
}

TEST_F(ManagerTest, UnloadingTheSceneSavesTheLiveKnockerName) {
  engine::Engine& e = *world.engine;
  e.RegisterScene("Player", [this](engine::Scene& scene) { BuildPlayerScene(scene, world.assets); });
  e.LoadScene("Player");
  e.RunFor(2.0f);
  KnockerManager::Instance()->GetKnocker(0)->data->name = "旺财";
  for (int reload = 0; reload < 2; ++reload) {
    SCOPED_TRACE(reload);
    e.LoadScene("Player");
    EXPECT_NE(world.Saved().find(R"("knockerData":[{"isInitialized":true,"name":"旺财")"), std::string::npos);
    e.RunFor(2.0f);
    EXPECT_EQ(KnockerManager::Instance()->GetKnocker(0)->data->name.value_or(""), "旺财");
  }
}

// A scene without a knocker (the coin pusher) registers no knocker record; its save keeps the
// records it loaded, so the name survives a visit there and back.
TEST_F(ManagerTest, ASceneWithoutAKnockerKeepsTheLoadedKnockerRecords) {
  engine::Engine& e = *world.engine;
  e.RegisterScene("Player", [this](engine::Scene& scene) { BuildPlayerScene(scene, world.assets); });
  e.RegisterScene("NoKnocker", [this](engine::Scene& scene) { BuildPlayerScene(scene, world.assets, {.withKnocker = false}); });
  e.LoadScene("Player");
  e.RunFor(2.0f);
  KnockerManager::Instance()->GetKnocker(0)->data->name = "旺财";
  const std::string named = R"("knockerData":[{"isInitialized":true,"name":"旺财","probabilityToGenCoin":0.5}])";
  e.LoadScene("NoKnocker");
  e.RunFor(2.0f);
  EXPECT_EQ(KnockerManager::Instance()->GetKnocker(0), nullptr);
  e.LoadScene("Player");
  EXPECT_NE(world.Saved().find(named), std::string::npos) << world.Saved();
  e.RunFor(2.0f);
  EXPECT_EQ(KnockerManager::Instance()->GetKnocker(0)->data->name.value_or(""), "旺财");
}

TEST_F(ManagerTest, RecordsThatCannotBeStoredAreRefusedWithAnError) {
  BuiltScene s = world.Build();
  world.engine->RunFor(2.0f);
  const std::string good = world.Saved();

  // A number JSON cannot hold: nothing is written, the file keeps its content.
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    s.knocker->data->probabilityToGenCoin = bad;
    engine::LogCapture log;
    s.player->currency->CoinChange(1);
    world.engine->SetApplicationPaused(true);
    world.engine->SetApplicationPaused(false);
    EXPECT_TRUE(log.ContainsFragment("knockerData[0].probabilityToGenCoin is not a finite number"));
    EXPECT_EQ(world.Saved(), good);
  }
  s.knocker->data->probabilityToGenCoin = 0.25f;

  // The preference store cannot hold the record: refused, nothing stored anywhere.
  UserData::MyPlayerDataManagerInstance::Instance()->dataFormat = UserData::PlayerDataFormat::PlayerPrefs;
  engine::PlayerPrefs::DeleteAll();
  engine::LogCapture log;
  world.engine->SetApplicationPaused(true);
  EXPECT_TRUE(log.ContainsFragment("the preference store cannot hold the player record"));
  EXPECT_EQ(world.Saved(), good);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("isFirstTimeGame"));
}

TEST_F(ManagerTest, PreferenceFormatStartsFromTheDefaultsEveryTime) {
  {
    engine::ActivationBatch batch;
    world.engine->ActiveScene().CreateGameObject("Factory")->AddComponent<UserData::MyPlayerDataManagerInstance>()->dataFormat =
        UserData::PlayerDataFormat::PlayerPrefs;
  }
  engine::LogCapture log;
  BuiltScene s = world.Build();
  world.engine->RunFor(2.0f);
  EXPECT_TRUE(log.ContainsFragment("the preference store cannot hold the player record"));
  EXPECT_TRUE(log.Contains("No User Data, Create from default"));
  EXPECT_EQ(readyRaises, 1);
  EXPECT_FALSE(fs::exists(world.SavedPath()));
  EXPECT_TRUE(s.manager->playerData()->isFirstTimeGame);
}

}  // namespace
