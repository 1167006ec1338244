// Game features: cube drops at exact knock counts, unlocking once, the objects a feature
// switches, and the saved list in gamefeatures.json.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Common/GameFeature/GameFeature.h"
#include "Common/GameFeature/GameFeatureCube.h"
#include "Common/GameFeature/GameFeatureCubeSpawner.h"
#include "Common/GameFeature/GameFeatureManager.h"
#include "Common/Utils/EventChannels/ScriptableObjects/IntEventChannelSO.h"
#include "Common/Utils/EventChannels/ScriptableObjects/StringEventChannelSO.h"
#include "Common/Utils/EventChannels/ScriptableObjects/VoidEventChannelSO.h"
#include "UserData/MyPlayerDataManagerInstance.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/storage/Application.h"
#include "engine/ui/Button.h"
#include "support/TempFolder.h"

namespace {

using Common::GameFeature::GameFeature;
using Common::GameFeature::GameFeatureManager;

// Reads the file as raw bytes, so the comparisons cover its exact text. A file that cannot be
// opened gives an empty string.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// One run of a scene holding the feature manager, features "Rain" and "Shop" (each with its
// channel), and a cube spawner listening to a knock-count channel. The data folder outlives it.
class FeatureRun {
 public:
  // The path must be set before Build, because the manager looks for its saved list when it wakes.
  explicit FeatureRun(const test_support::TempFolder& folder) {
    engine::Application::SetPersistentDataPath(folder.Path());
    engine::Random::InitState(3);
  }
  // This body runs before the members are destroyed, so the path is cleared before the engine
  // goes. Tests that check the saved file therefore call LoadScene or Quit first.
  ~FeatureRun() { engine::Application::SetPersistentDataPath(""); }

  // Makes a cube prefab whose pick raises the shared request channel with the feature's name. That
  // closes the circle: a knock count drops a cube, the cube requests its feature, the manager
  // unlocks it and raises the feature's own channel.
  std::shared_ptr<engine::Prefab> Cube(const std::string& feature) {
    auto prefab = std::make_shared<engine::Prefab>("Cube" + feature, [this, feature](engine::GameObject& root) {
      root.AddComponent<engine::BoxCollider>()->SetSize({0.05f, 0.05f, 0.05f});
      root.AddComponent<engine::Rigidbody>();
      auto* cube = root.AddComponent<GameFeatureCube>();
      cube->featureName = feature;
      cube->OnPickEvent.AddPersistentListener([this, feature] { request->RaiseEvent(feature); });
    });
    // Keeps the prefab alive for the whole run.
    prefabs.push_back(prefab);
    return prefab;
  }

  // Builds the scene; drops are (feature, count) pairs; setup runs before anything wakes.
  void Build(std::vector<std::pair<std::string, int>> drops, std::function<void()> setup = {}) {
    // Nothing wakes until the batch closes at the end of Build, so the manager and the spawner
    // find their channels and lists already filled.
    engine::ActivationBatch batch;
    auto& scene = engine.ActiveScene();
    manager = scene.CreateGameObject("GameFeatureManager")->AddComponent<GameFeatureManager>();
    manager->featureUnlockRequestEvent = request;
    for (const char* name : {"Rain", "Shop"}) {
      auto channel = std::make_shared<VoidEventChannelSO>(std::string(name) + "Unlocked");
      channels[name] = channel;
      // The name is copied into the listener because the loop variable is gone by the time the
      // channel is raised. Each raise adds one entry to raised, so repeated unlocks would show.
      channel->OnEventRaised.AddKeyed(this, [this, n = std::string(name)] { raised.push_back(n); });
      manager->usableFeatures.push_back({name, channel});
    }
    engine::GameObject* spawnerObject = scene.CreateGameObject("FeatureCubeSpawner");
    spawner = spawnerObject->AddComponent<GameFeatureCubeSpawner>();
    spawner->generator = spawnerObject->AddComponent<ShapeGenerator>();
    spawner->KnockCountEventChannel = knockCount;
    for (const auto& [feature, count] : drops) spawner->FeatureCubeSpawnDatas.push_back({Cube(feature), count});
    // Runs last but still inside the batch, so it can use the manager and the channels and add
    // objects that wake together with them.
    if (setup) setup();
  }

  // Cubes in the scene (active or picked), by feature name.
  std::vector<std::string> Cubes() {
    std::vector<std::string> out;
    // Picked cubes are only deactivated, so they are still found here. The names come in the order
    // of the scene's object list, which the expected lists rely on.
    for (const auto& go : engine.ActiveScene().objects())
      if (auto* cube = go->GetComponent<GameFeatureCube>()) out.push_back(cube->featureName);
    return out;
  }

  engine::Engine engine;
  std::shared_ptr<StringEventChannelSO> request = std::make_shared<StringEventChannelSO>("FeatureUnlockRequestChannel");
  std::shared_ptr<IntEventChannelSO> knockCount = std::make_shared<IntEventChannelSO>("KnockCountChannel");
  std::map<std::string, std::shared_ptr<VoidEventChannelSO>> channels;
  std::vector<std::shared_ptr<engine::Prefab>> prefabs;
  std::vector<std::string> raised;
  GameFeatureManager* manager = nullptr;
  GameFeatureCubeSpawner* spawner = nullptr;
};

// Each drop is used up the first time the count reaches or passes its number, and gives a cube
// only on an exact match. With drops at 2 and 4, the counts 3, 2, 4 discard Rain at 3, give
// nothing at 2 and drop Shop at 4.
TEST(GameFeatureCubeSpawnerTest, ACubeDropsOnlyWhenItsExactCountIsRaisedFirst) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, int>> drops;
    std::vector<int> counts;
    std::vector<std::string> cubes;
  };
  const Case cases[] = {
      {"rising 1..5, then a decay to 2 and a rise to 3", {{"Rain", 3}, {"Shop", 5}}, {1, 2, 3, 4, 5, 4, 3, 2, 3}, {"Rain", "Shop"}},
      {"a drop at 0 falls at the first 0", {{"Rain", 0}}, {0, 1, 0}, {"Rain"}},
      {"a drop above the highest count never falls", {{"Rain", 6}}, {0, 1, 2, 3, 4, 5, 5}, {}},
      {"a count jumped over is dropped without a cube", {{"Rain", 2}, {"Shop", 4}}, {3, 2, 4}, {"Shop"}},
      {"two drops at one count both fall", {{"Rain", 1}, {"Shop", 1}}, {1}, {"Rain", "Shop"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::TempFolder folder;
    FeatureRun run(folder);
    run.Build(c.drops);
    for (int count : c.counts) run.knockCount->RaiseEvent(count);
    EXPECT_EQ(run.Cubes(), c.cubes);
    // In the cases that expect cubes, no drop may be left waiting. The case that expects none is
    // let through, since its drop at 6 is never reached.
    EXPECT_TRUE(run.spawner->pending().empty() || c.cubes.empty());
  }
}

TEST(GameFeatureCubeSpawnerTest, ACubeIsThrownFromTheShapeAndItsPickRequestsItsFeature) {
  test_support::TempFolder folder;
  FeatureRun run(folder);
  run.Build({{"Rain", 1}});
  run.engine.Step(1.0f / 60.0f);
  ShapeGenerator* shape = run.spawner->generator.Get();
  shape->shapeType = ShapeType::Box;
  run.spawner->transform()->SetPosition({0, 1, 0});
  // The expected throw is taken from the shape with seed 8, then the seed is set again so that the
  // spawner draws the same one. The shape and the spawner's position must be final before this,
  // and the spawner may not use the generator before its throw.
  engine::Random::InitState(8);
  const ShapePointAndDirection expected = shape->GeneratePositionAndDirection();
  engine::Random::InitState(8);
  run.knockCount->RaiseEvent(1);

  GameFeatureCube* cube = engine::FindObjectOfType<GameFeatureCube>();
  ASSERT_NE(cube, nullptr);
  EXPECT_TRUE(engine::Vector3::Approximately(cube->transform()->position(), expected.position));
  // The cube leaves along the drawn direction at 4 m/s. It is checked before another step, so
  // gravity has not changed the velocity yet.
  EXPECT_TRUE(engine::Vector3::Approximately(cube->GetComponent<engine::Rigidbody>()->velocity(), expected.direction * 4.0f));

  engine::LogCapture log;
  cube->OnCollect();
  // The second pick must do nothing: below there is one log line and one unlock.
  cube->OnCollect();
  EXPECT_FALSE(cube->gameObject()->activeSelf());
  // The picked cube is switched off, not destroyed.
  EXPECT_FALSE(cube->IsMarkedForDestroy());
  EXPECT_EQ(log.Texts(), std::vector<std::string>{"Collectd CubeRain(Clone)"});
  EXPECT_EQ(run.raised, std::vector<std::string>{"Rain"});
  EXPECT_TRUE(run.manager->IsFeatureUnlocked("Rain"));
}

TEST(GameFeatureManagerTest, AFeatureUnlocksOnceByItsExactNameAndRaisesItsFirstEntry) {
  test_support::TempFolder folder;
  FeatureRun run(folder);
  // The setup adds a second Rain entry behind the one from Build. Only the first match may be
  // raised, so RainAgain must never appear.
  run.Build({}, [&run] {
    auto duplicate = std::make_shared<VoidEventChannelSO>("RainAgain");
    duplicate->OnEventRaised.AddKeyed(&run, [&run] { run.raised.push_back("RainAgain"); });
    run.manager->usableFeatures.push_back({"Rain", duplicate});
  });
  // Names are compared with case, so "rain" is as unknown as "Unknown" and neither raises
  // anything.
  run.request->RaiseEvent("rain");
  run.request->RaiseEvent("Unknown");
  EXPECT_TRUE(run.raised.empty());
  run.request->RaiseEvent("Rain");
  // The feature is already unlocked, so this repeated request raises nothing.
  run.request->RaiseEvent("Rain");
  EXPECT_EQ(run.raised, std::vector<std::string>{"Rain"});
  EXPECT_TRUE(run.manager->IsFeatureUnlocked("Rain"));
  EXPECT_FALSE(run.manager->IsFeatureUnlocked("rain"));
}

TEST(GameFeatureTest, AFeatureSwitchesButtonsObjectsAndParticles) {
  test_support::TempFolder folder;
  FeatureRun run(folder);
  engine::Button* button = nullptr;
  engine::GameObject* plain = nullptr;
  engine::ParticleSystem* particles = nullptr;
  GameFeature* feature = nullptr;
  int actions = 0;
  run.Build({}, [&] {
    auto& scene = run.engine.ActiveScene();
    engine::GameObject* buttonObject = scene.CreateGameObject("RainButton");
    // The button sits on a child of the listed object, and the particles below do too, so the
    // feature has to search the children and not just the object itself.
    button = scene.CreateGameObject("Face", buttonObject->transform())->AddComponent<engine::Button>();
    plain = scene.CreateGameObject("Cloud");
    particles = scene.CreateGameObject("Drops", plain->transform())->AddComponent<engine::ParticleSystem>();
    feature = scene.CreateGameObject("RainFeature")->AddComponent<GameFeature>();
    feature->featureName = "Rain";
    feature->featureUnlockEvent = run.channels["Rain"];
    // The empty entry in the middle must be skipped without stopping the loop, or the object
    // behind it would never be switched.
    feature->featureRelatedGameObjects = {buttonObject, nullptr, plain};
    feature->onFeatureUnlockedAction.AddPersistentListener([&actions] { ++actions; });
  });
  // Locked at first: the button is off but stays active, the other object is off.
  EXPECT_FALSE(button->IsInteractable());
  EXPECT_TRUE(button->gameObject()->activeInHierarchy());
  EXPECT_FALSE(plain->activeSelf());

  run.request->RaiseEvent("Rain");
  EXPECT_EQ(actions, 1);
  EXPECT_TRUE(button->IsInteractable());
  EXPECT_TRUE(plain->activeSelf());
  // Unlocking also starts the particles under the object once it is on.
  EXPECT_TRUE(particles->isPlaying());

  // Disabling the feature puts its objects back in the locked look, although the manager still
  // counts it as unlocked.
  feature->SetEnabled(false);
  EXPECT_FALSE(button->IsInteractable());
  EXPECT_FALSE(plain->activeSelf());
  feature->SetEnabled(true);  // unlocked: on again when enabled
  EXPECT_TRUE(button->IsInteractable());
  EXPECT_TRUE(plain->activeSelf());
  // Being switched on again is not a new unlock, so the action does not run a second time.
  EXPECT_EQ(actions, 1);
}

TEST(GameFeatureManagerTest, UnlocksAreSavedAtUnloadAndApplyOnTheNextRun) {
  test_support::TempFolder folder;
  {
    // The first run is gone before the second begins, so only the file in the folder can carry the
    // unlock across.
    FeatureRun first(folder);
    first.Build({{"Rain", 2}, {"Shop", 3}});
    EXPECT_EQ(first.spawner->pending().size(), 2u);
    first.request->RaiseEvent("Rain");
    EXPECT_FALSE(std::filesystem::exists(folder / "gamefeatures.json")) << "nothing is written before the unload";
    engine::LogCapture log;
    // Leaving the scene is what writes the file; the next scene can be empty.
    first.engine.LoadScene("Empty", [](engine::Scene&) {});
    EXPECT_TRUE(log.Contains("saved"));
  }
  // Only the unlocked feature is listed; Shop, which is known but still locked, is not.
  EXPECT_EQ(Read(folder / "gamefeatures.json"), R"({"features":["Rain"]})");
  {
    FeatureRun second(folder);
    engine::GameObject* cloud = nullptr;
    second.Build({{"Rain", 2}, {"Shop", 3}}, [&] {
      cloud = second.engine.ActiveScene().CreateGameObject("Cloud");
      auto* feature = second.engine.ActiveScene().CreateGameObject("RainFeature")->AddComponent<GameFeature>();
      feature->featureName = "Rain";
      feature->featureUnlockEvent = second.channels["Rain"];
      feature->featureRelatedGameObjects = {cloud};
    });
    // No channel was raised in this run, so the cloud is on because the feature asked for the
    // saved state when it woke.
    EXPECT_TRUE(cloud->activeSelf());
    ASSERT_EQ(second.spawner->pending().size(), 1u) << "the unlocked feature's cube no longer drops";
    // This count would have dropped Rain's cube. The drop left waiting is Shop's at 3, so nothing
    // falls.
    second.knockCount->RaiseEvent(2);
    EXPECT_TRUE(second.Cubes().empty());
    second.request->RaiseEvent("Shop");
    // Quitting saves as well. The list keeps Rain from the file and adds Shop after it.
    second.engine.Quit();
  }
  EXPECT_EQ(Read(folder / "gamefeatures.json"), R"({"features":["Rain","Shop"]})");
}

TEST(GameFeatureManagerTest, WithoutAStoreNothingIsKeptAndTheFileIsLeftAlone) {
  test_support::TempFolder folder;
  folder.Put("gamefeatures.json", R"({"features":["Rain"]})");
  FeatureRun run(folder);
  engine::LogCapture log;
  run.Build({}, [&run] {
    // Set inside the setup, so the value is in place before the manager tries to load. The run
    // then logs an error and starts with nothing unlocked, although the file lists Rain.
    run.engine.ActiveScene().CreateGameObject("Stores")->AddComponent<UserData::MyPlayerDataManagerInstance>()->dataFormat =
        static_cast<UserData::PlayerDataFormat>(7);
  });
  EXPECT_FALSE(run.manager->IsFeatureUnlocked("Rain"));
  EXPECT_FALSE(log.Texts(engine::LogLevel::Error).empty());
  run.request->RaiseEvent("Shop");
  run.engine.Quit();
  // Shop was requested in this run, yet the file must still hold its old text: a manager that
  // could not load may not overwrite what is there.
  EXPECT_EQ(Read(folder / "gamefeatures.json"), R"({"features":["Rain"]})");
  EXPECT_FALSE(log.Contains("saved"));
}

TEST(GameFeatureManagerTest, AnUnreadableFileIsKeptAsideAndLogged) {
  test_support::TempFolder folder;
  // The text breaks off after a comma, so it is not valid JSON even though a name can be seen in
  // it.
  const std::string bad = R"({"features":["Rain",)";
  folder.Put("gamefeatures.json", bad);
  {
    FeatureRun run(folder);
    // Capturing starts before Build because the file is read while the scene wakes.
    engine::LogCapture log;
    run.Build({});
    EXPECT_FALSE(run.manager->IsFeatureUnlocked("Rain"));
    const auto errors = log.Texts(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("gamefeatures.json"), std::string::npos) << errors[0];
    run.request->RaiseEvent("Shop");
    // The bad file does not stop saving: the run goes on with an empty list and writes it on
    // quitting.
    run.engine.Quit();
  }
  // The old bytes are kept unchanged under the .bad name, and the new file holds only Shop. Rain
  // is not rescued from the broken text.
  EXPECT_EQ(Read(folder / "gamefeatures.json.bad"), bad);
  EXPECT_EQ(Read(folder / "gamefeatures.json"), R"({"features":["Shop"]})");
}

}  // namespace
