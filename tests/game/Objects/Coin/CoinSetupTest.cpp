// The authored coin: it loads from content, and its template is a working pooled coin that
// comes to rest on a table.
#include "Objects/Coin/CoinSetup.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/storage/ContentReader.h"

#include "Common/GameFeature/GameFeatureList.h"
#include "Objects/Coin/Coin.h"
#include "Objects/Coin/CoinMovableToUI.h"
#include "engine/audio/AudioContent.h"
#include "engine/core/Errors.h"
#include "engine/pool/Pool.h"
#include "engine/storage/Resources.h"
#include "CoinTestKit.h"

namespace {

using Objects::Coin::CoinSetup;

// The resource cache is static state shared by the whole process, so it is cleared on both sides
// of each test. The loaders are registered after the clear and before a test's first Load.
class CoinContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resources::Clear();
    engine::AudioContent::RegisterLoaders();
    CoinSetup::RegisterLoader();
    Common::GameFeature::GameFeatureList::RegisterLoader();
  }
  void TearDown() override { engine::Resources::Clear(); }
};

TEST_F(CoinContentTest, TheAuthoredCoinRestsOnTheTableWithItsPartsAndSounds) {
  coin_test::CoinScene scene;
  scene.Table();
  engine::Ref<CoinSetup> setup = engine::Resources::Load<CoinSetup>("Coins/CoinSetup");
  ASSERT_TRUE(setup);
  auto channel = std::make_shared<IntEventChannelSO>("CoinChangeChannel");
  // The template has to be in scene.prefab before Spawner() runs, because Spawner() hands that
  // field to the component it creates. A template set afterwards would leave the spawner with the
  // bare default disc. The channel goes in here so that the pointer found on the spawned coin can
  // be compared with it below.
  scene.prefab = setup->CoinTemplate(channel);
  auto* spawner = scene.Spawner();
  setup->ApplyTo(*spawner);
  engine::GameObject* coin = spawner->SpawnAndEmit(Objects::Coin::CoinSpawner::kEmitSpeed * 0.5f);

  auto* c = coin->GetComponent<Objects::Coin::Coin>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->value, 1);
  ASSERT_FALSE(c->SpawnSound.empty());
  EXPECT_GT(c->SpawnSound[0]->length(), 0.0f);
  EXPECT_EQ(coin->GetComponent<Objects::Coin::CoinMovableToUI>()->coinChangeEvent.Get(), channel.get());
  EXPECT_NE(c->audioSource(), nullptr);

  scene.Steps(200);  // 4 s
  // The physics may put a resting body to sleep early or late, so a coin still awake passes too if
  // it moves slower than 1 cm/s.
  EXPECT_TRUE(c->rigidbody()->IsSleeping() || c->rigidbody()->velocity().Magnitude() < 0.01f);
  // The table top is y = 0 and the position is the coin's centre, so a flat coin rests at half its
  // height. For a height of 0.002 that is 0.001. A coin of radius 0.0125 standing on its edge
  // would be at 0.0125 and fail.
  EXPECT_NEAR(coin->transform()->position().y, setup->coin.height / 2, 0.002f);
}

TEST_F(CoinContentTest, TheFeatureListNamesDistinctFeaturesWithCountsTheKnockerReaches) {
  engine::Ref<Common::GameFeature::GameFeatureList> list =
      engine::Resources::Load<Common::GameFeature::GameFeatureList>("Features/GameFeatures");
  ASSERT_TRUE(list);
  ASSERT_GE(list->features.size(), 2u);
  // insert() returns false in second for a name already in the set, which is how a duplicate shows
  // up.
  std::set<std::string> names;
  for (const auto& f : list->features) {
    EXPECT_TRUE(names.insert(f.name).second) << f.name;
    EXPECT_GE(f.knockCount, 1) << f.name;
    EXPECT_LE(f.knockCount, 5) << f.name;  // the knocker's maximum count
    // Effects at the scale of the table (60 cm wide): small particles that stay near their object.
    if (f.particles) {
      EXPECT_GT(f.particles->size, 0.0f) << f.name;
      EXPECT_LE(f.particles->size, 0.03f) << f.name;
      // Speed times lifetime is the farthest a particle gets at constant speed: 0.1 m/s for 1.5 s
      // just reaches the limit of 0.15 m.
      EXPECT_LE(f.particles->speed * f.particles->lifetime, 0.15f) << f.name;
      EXPECT_GT(f.particles->rate, 0.0f) << f.name;
    }
  }
}

TEST_F(CoinContentTest, MistakesInASetUpAreErrors) {
  const nlohmann::json good = nlohmann::json::parse(R"({
    "coin": {"radius": 0.0125, "height": 0.002, "mass": 0.0075, "color": [1, 1, 0], "layer": 8, "value": 1,
             "spawnSounds": [], "despawnSound": "", "hitSounds": [], "hitSpeed": 0.3,
             "useRandAngularVelocity": false, "minRandAngularVelocity": 1, "maxRandAngularVelocity": 4,
             "flyTime": 1.5, "finalScale": 0.1, "arrivalSound": "Sounds/CoinArrival"},
    "spawner": {"randomSpawnIntervalMin": 3, "randomSpawnIntervalMax": 10},
    "upkeep": {"checkInterval": 60, "countToMaintainList": [188], "secondsBeforeCheckNotify": 30}})");
  // The object is dumped to text and parsed again, so each case takes the reader's path for a
  // content file.
  auto read = [](const nlohmann::json& j) {
    const engine::ContentReader reader("CoinSetup.json", j.dump());
    return CoinSetup::FromJson(reader.Root(), "set-up");
  };
  // The unchanged set-up must load first. Otherwise the throws below could come from a fault
  // common to all cases and not from the one change each makes.
  EXPECT_NO_THROW(read(good));
  const std::vector<std::pair<std::string, std::function<void(nlohmann::json&)>>> mistakes = {
      {"an unknown member", [](nlohmann::json& j) { j["coin"]["colour"] = 1; }},
      {"a missing sound", [](nlohmann::json& j) { j["coin"]["spawnSounds"] = {"Sounds/Nothing"}; }},
      {"no threshold", [](nlohmann::json& j) { j["upkeep"]["countToMaintainList"] = nlohmann::json::array(); }},
      {"a colour of two numbers", [](nlohmann::json& j) { j["coin"]["color"] = {1, 1}; }},
  };
  for (const auto& [name, change] : mistakes) {
    // Each case changes its own copy, so mistakes do not add up from one case to the next.
    nlohmann::json bad = good;
    change(bad);
    EXPECT_THROW(read(bad), engine::JsonError) << name;
  }
}

}  // namespace
