/*
 * Keeps a working list of drops still due and uses it up as knock counts arrive. OnEnable fills
 * the list before subscribing, so the first count received already finds it complete. The
 * configured list is only read here, which lets each enabling rebuild the working list from it.
 */
#include "Common/GameFeature/GameFeatureCubeSpawner.h"

#include <algorithm>

#include "Common/GameFeature/GameFeatureCube.h"
#include "Common/GameFeature/GameFeatureManager.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

void GameFeatureCubeSpawner::OnEnable() {
  UpdateFeatureCubesToSpawn();
  if (KnockCountEventChannel) {
    KnockCountEventChannel->OnEventRaised.Add<&GameFeatureCubeSpawner::CheckIfNeedToSpawnFeatureCube>(this);
    _subscribed = KnockCountEventChannel;
  }
}

void GameFeatureCubeSpawner::OnDisable() {
  if (_subscribed) _subscribed->OnEventRaised.Remove<&GameFeatureCubeSpawner::CheckIfNeedToSpawnFeatureCube>(this);
  _subscribed.Reset();
}

void GameFeatureCubeSpawner::UpdateFeatureCubesToSpawn() {
  _featureCubesToSpawn.clear();
  auto* manager = Common::GameFeature::GameFeatureManager::Instance();
  for (const auto& entry : FeatureCubeSpawnDatas) {
    if (!entry.featureCubePrefab) continue;
    auto* cube = entry.featureCubePrefab->GetComponent<GameFeatureCube>();
    if (!cube) continue;
    // With no manager nothing is filtered out, so every configured cube stays pending.
    if (manager && manager->IsFeatureUnlocked(cube->featureName)) continue;
    _featureCubesToSpawn.push_back(entry);
  }
}

void GameFeatureCubeSpawner::CheckIfNeedToSpawnFeatureCube(int knockCount) {
  // Copied first: a cube's creation may run scene code that changes the list.
  const std::vector<Common::GameFeature::GameFeatureCubeSpawnData> pending = _featureCubesToSpawn;
  for (const auto& entry : pending) {
    // Only an exact hit throws a cube. With drops at 3 and 5, a count that jumps from 2 to 4
    // throws nothing, and the drop at 3 is then erased below.
    if (entry.spawnOnKnockCountOver != knockCount) continue;
    const ShapePointAndDirection shape = generator->GeneratePositionAndDirection();
    engine::GameObject* cube = engine::Instantiate(*entry.featureCubePrefab, shape.position, engine::Quaternion::Identity());
    if (auto* body = cube->GetComponent<engine::Rigidbody>()) body->SetVelocity(shape.direction * emitVel);
  }
  std::erase_if(_featureCubesToSpawn, [knockCount](const auto& e) { return e.spawnOnKnockCountOver <= knockCount; });
}
