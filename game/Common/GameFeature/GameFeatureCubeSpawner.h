#pragma once
// GameFeatureCubeSpawner: drops a feature's cube when the knock count reaches its count.
//
// When enabled it rebuilds the pending drops (the configured ones, in order, whose template
// carries a GameFeatureCube of a feature not yet unlocked) and listens to the knock count. At
// each raised count, every pending drop of exactly that count throws a new cube (a plain
// instance, no rotation) from a point of the generator's shape along its direction at emitVel;
// then every pending drop at or below the count is dropped from the list, cube or not.
#include <vector>

#include "Common/GameFeature/GameFeatureCubeSpawnData.h"
#include "Common/Utils/EventChannels/ScriptableObjects/IntEventChannelSO.h"
#include "Spawner/ShapeGenerator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameFeatureCubeSpawner : public engine::Component {
 public:
  std::vector<Common::GameFeature::GameFeatureCubeSpawnData> FeatureCubeSpawnDatas;
  engine::Ref<IntEventChannelSO> KnockCountEventChannel;
  engine::Ref<ShapeGenerator> generator;
  float emitVel = 4.0f;

  const std::vector<Common::GameFeature::GameFeatureCubeSpawnData>& pending() const { return _featureCubesToSpawn; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  void UpdateFeatureCubesToSpawn();
  void CheckIfNeedToSpawnFeatureCube(int knockCount);

  std::vector<Common::GameFeature::GameFeatureCubeSpawnData> _featureCubesToSpawn;
  engine::Ref<IntEventChannelSO> _subscribed;
};
