// The main scene's coins and game features: the coin spawner over the table with the coins the
// table starts with, the tap collector, the coin field with its count and the drain below the
// table, the game-feature manager with one feature per authored entry, and the spawner of the
// feature cubes.
#include "scenes/main/MainSections.h"

#include <cstddef>
#include <iterator>
#include <memory>
#include <string>

#include "Common/GameFeature/GameFeature.h"
#include "Common/GameFeature/GameFeatureCube.h"
#include "Common/GameFeature/GameFeatureCubeSpawner.h"
#include "Common/GameFeature/GameFeatureList.h"
#include "Common/GameFeature/GameFeatureManager.h"
#include "Objects/Coin/CoinCollect.h"
#include "Objects/Coin/CoinCounter.h"
#include "Objects/Coin/CoinMaintainer.h"
#include "Objects/Coin/CoinSetup.h"
#include "Objects/Coin/CoinSpawner.h"
#include "Objects/Coin/CoinSpawnerWithPreInit.h"
#include "Objects/Coin/TapCollector.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "scenes/MainChannels.h"

namespace scenes::main {
namespace {

// Coins appear over the table and are thrown straight down onto it (the shape's up axis turned
// to point down), so that knock, idle and rain coins land among the others.
constexpr Vector3 kCoinSpawnerPosition{0.0f, 0.16f, -0.06f};
constexpr Vector3 kCoinSpawnerTurn{180.0f, 0.0f, 0.0f};
constexpr Vector3 kCoinSpawnArea{0.36f, 0.0f, 0.2f};
// Coins that lie flat on the table in front of the character from the first frame, so that a new
// player's first screen has coins to tap (x and z on the table top).
constexpr Vector3 kInitialCoinPlaces[] = {
    {-0.08f, 0.0f, -0.04f}, {0.0f, 0.0f, -0.09f}, {0.07f, 0.0f, -0.05f}, {-0.04f, 0.0f, -0.13f}, {0.05f, 0.0f, -0.14f}};
// Coins falling off the table end in a drain below it, which takes them off the field's count.
constexpr Vector3 kCoinDrainPosition{0.0f, -0.4f, 0.0f};
constexpr Vector3 kCoinDrainSize{4.0f, 0.2f, 4.0f};
// Feature cubes drop beside the character, thrown down like the coins.
constexpr Vector3 kCubeSpawnerPosition{0.18f, 0.16f, 0.0f};
constexpr Vector3 kCubeSpawnArea{0.06f, 0.0f, 0.06f};
constexpr float kCubeSize = 0.04f;
constexpr float kCubeMass = 0.05f;

// A feature's cube: a coloured box on the collectable layer whose pick asks for the feature.
std::shared_ptr<engine::Prefab> FeatureCube(const Common::GameFeature::GameFeatureList::Feature& feature, int layer) {
  const std::string name = feature.name;
  const Color color = feature.cubeColor;
  return std::make_shared<engine::Prefab>("FeatureCube" + name, [name, color, layer](engine::GameObject& root) {
    root.SetLayer(layer);
    root.transform()->SetLocalScale(Vector3::One() * kCubeSize);
    root.AddComponent<engine::BoxCollider>();
    root.AddComponent<engine::Rigidbody>()->SetMass(kCubeMass);
    root.AddComponent<engine::MeshFilter>()->sharedMesh = engine::Mesh::Primitive(engine::PrimitiveType::Cube);
    root.AddComponent<engine::MeshRenderer>()->material().SetColor(color);
    auto* cube = root.AddComponent<GameFeatureCube>();
    cube->featureName = name;
    cube->color = color;
    cube->OnPickEvent.AddPersistentListener([name] { MainChannels::Get().FeatureUnlockRequestChannel->RaiseEvent(name); });
  });
}

}  // namespace

void BuildCoins(MainSceneParts& parts) {
  using Objects::Coin::CoinSetup;
  engine::Scene& scene = parts.scene;
  auto& channels = MainChannels::Get();
  const CoinSetup& setup = Load<CoinSetup>(kCoinSetup);

  engine::GameObject* spawnerObject = scene.CreateGameObject("CoinSpawner");
  spawnerObject->transform()->SetPosition(kCoinSpawnerPosition);
  spawnerObject->transform()->SetEulerAngles(kCoinSpawnerTurn);
  auto* shape = spawnerObject->AddComponent<ShapeGenerator>();
  shape->shapeType = ShapeType::Box;
  shape->boxParams.size = kCoinSpawnArea;
  auto* spawner = spawnerObject->AddComponent<Objects::Coin::CoinSpawnerWithPreInit>();
  spawner->prefab = parts.Own(setup.CoinTemplate(channels.CoinChangeChannel));
  setup.ApplyTo(*spawner);
  engine::GameObject* initialCoins = scene.CreateGameObject("InitialCoinCounts");
  for (std::size_t i = 0; i < std::size(kInitialCoinPlaces); ++i) {
    engine::GameObject* marker = scene.CreateGameObject("InitialCoin" + std::to_string(i), initialCoins->transform());
    marker->transform()->SetPosition(kInitialCoinPlaces[i] + Vector3(0.0f, setup.coin.height / 2, 0.0f));
  }
  spawner->InitialCoinCounts = initialCoins;
  parts.knocker->coinSpawner = spawner;

  auto* tap = scene.CreateGameObject("TapCollector")->AddComponent<Objects::Coin::TapCollector>();
  tap->CollectableLayerMask = 1 << setup.coin.layer;

  // The coin field: every spawned coin counts, every coin in the drain leaves the count.
  engine::GameObject* field = scene.CreateGameObject("CoinField");
  auto* counter = field->AddComponent<Objects::Coin::CoinCounter>();
  auto* upkeep = field->AddComponent<Objects::Coin::CoinMaintainer>();
  setup.ApplyTo(*upkeep);
  upkeep->spawner = spawner;
  spawner->OnSpawn.AddPersistentListener(Call(counter, &Objects::Coin::CoinCounter::IncreaseCoinCount));
  engine::GameObject* drainObject = scene.CreateGameObject("CoinDrain");
  drainObject->transform()->SetPosition(kCoinDrainPosition);
  auto* drainZone = drainObject->AddComponent<engine::BoxCollider>();
  drainZone->SetSize(kCoinDrainSize);
  drainZone->SetIsTrigger(true);
  auto* drain = drainObject->AddComponent<Objects::Coin::CoinCollect>();
  drain->OnTriggerEnterEvent.AddPersistentListener(Call(upkeep, &Objects::Coin::CoinMaintainer::DestroyIt));

  // Game features: the manager, one feature per authored entry with the objects it switches on,
  // and the cube spawner listening to the knock count.
  const auto& list = Load<Common::GameFeature::GameFeatureList>(kFeatureList);
  auto* manager = scene.CreateGameObject("GameFeatureManager")->AddComponent<Common::GameFeature::GameFeatureManager>();
  manager->featureUnlockRequestEvent = channels.FeatureUnlockRequestChannel;
  engine::GameObject* cubeSpawnerObject = scene.CreateGameObject("FeatureCubeSpawner");
  cubeSpawnerObject->transform()->SetPosition(kCubeSpawnerPosition);
  cubeSpawnerObject->transform()->SetEulerAngles(kCoinSpawnerTurn);
  auto* cubeShape = cubeSpawnerObject->AddComponent<ShapeGenerator>();
  cubeShape->shapeType = ShapeType::Box;
  cubeShape->boxParams.size = kCubeSpawnArea;
  auto* cubes = cubeSpawnerObject->AddComponent<GameFeatureCubeSpawner>();
  cubes->generator = cubeShape;
  cubes->KnockCountEventChannel = channels.KnockCountChannel;
  for (const auto& entry : list.features) {
    auto unlocked = parts.Own(std::make_shared<VoidEventChannelSO>(entry.name + "FeatureUnlockedChannel"));
    manager->usableFeatures.push_back({entry.name, unlocked});
    cubes->FeatureCubeSpawnDatas.push_back({parts.Own(FeatureCube(entry, setup.coin.layer)), entry.knockCount});

    auto* feature = scene.CreateGameObject(entry.name + "Feature")->AddComponent<Common::GameFeature::GameFeature>();
    feature->featureName = entry.name;
    feature->featureUnlockEvent = unlocked;
    for (const auto& object : entry.objects) {
      engine::GameObject* go = scene.CreateGameObject(object.name);
      go->transform()->SetPosition(object.position);
      go->transform()->SetLocalScale(object.scale);
      go->AddComponent<engine::MeshFilter>()->sharedMesh = engine::Mesh::Primitive(object.shape);
      go->AddComponent<engine::MeshRenderer>()->material().SetColor(object.color);
      feature->featureRelatedGameObjects.emplace_back(go);
    }
    if (entry.particles)
      feature->featureRelatedGameObjects.front()->AddComponent<engine::ParticleSystem>();
  }
}

}  // namespace scenes::main
