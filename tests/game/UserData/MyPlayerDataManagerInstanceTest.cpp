// The record-store factory.
#include <gtest/gtest.h>

#include <memory>

#include "Common/Player/FilePlayerDataManager.h"
#include "Common/Player/PlayerPrefsPlayerDataManager.h"
#include "UserData/MyPlayerDataManagerInstance.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/Common/Player/TestRecords.h"

namespace {

using Common::Player::FilePlayerDataManager;
using Common::Player::PlayerPrefsPlayerDataManager;
using record_store_test::MixedData;
using UserData::MyPlayerDataManagerInstance;
using UserData::PlayerDataFormat;

// Checks the factory that picks the kind of record store from its format setting. Each test starts
// its own engine, obtains the factory from the scene or has it created on demand, and sets the
// format before asking for a store. The concrete store type is then identified by a dynamic cast,
// and an unknown format must give null.
TEST(MyPlayerDataManagerInstance, ASceneWithoutTheFactoryGetsOneThatHandsOutNewJsonStores) {
  engine::Engine e;
  MyPlayerDataManagerInstance* factory = MyPlayerDataManagerInstance::Instance();
  ASSERT_NE(factory, nullptr);
  EXPECT_EQ(factory->gameObject()->name(), "MyPlayerDataManagerInstance");
  EXPECT_EQ(factory->dataFormat, PlayerDataFormat::JSON);
  auto first = factory->GetPlayerDataManager<MixedData>();
  auto second = factory->GetPlayerDataManager<MixedData>();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // Two requests for the same record type give two separate stores, so callers do not share one.
  EXPECT_NE(first.get(), second.get());
  EXPECT_NE(dynamic_cast<FilePlayerDataManager<MixedData>*>(first.get()), nullptr);
  EXPECT_NE(dynamic_cast<FilePlayerDataManager<MixedData>*>(second.get()), nullptr);
}

TEST(MyPlayerDataManagerInstance, PreferenceFormatGivesPreferenceStores) {
  engine::Engine e;
  // Placed in the scene before the first call to Instance, which must then return this component
  // instead of creating another.
  auto* factory = e.ActiveScene().CreateGameObject("data")->AddComponent<MyPlayerDataManagerInstance>();
  factory->dataFormat = PlayerDataFormat::PlayerPrefs;
  ASSERT_EQ(MyPlayerDataManagerInstance::Instance(), factory);
  auto store = factory->GetPlayerDataManager<MixedData>();
  EXPECT_NE(dynamic_cast<PlayerPrefsPlayerDataManager<MixedData>*>(store.get()), nullptr);
}

TEST(MyPlayerDataManagerInstance, AnUnknownFormatLogsAnErrorAndGivesNoStore) {
  engine::Engine e;
  MyPlayerDataManagerInstance* factory = MyPlayerDataManagerInstance::Instance();
  // 7 matches no known format. The cast lets the test reach the branch for values the factory does
  // not handle.
  factory->dataFormat = static_cast<PlayerDataFormat>(7);
  // Opened after the factory exists, so the single line counted below can only come from the
  // request for a store.
  engine::LogCapture log;
  EXPECT_EQ(factory->GetPlayerDataManager<MixedData>(), nullptr);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
  EXPECT_EQ(log.Lines()[0].text, "MyPlayerDataManagerInstance: unknown data format 7; no record store");
}

}  // namespace
