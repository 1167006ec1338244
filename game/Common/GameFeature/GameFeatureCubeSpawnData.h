#pragma once
// GameFeatureCubeSpawnData: a feature cube's template and the knock count at which it drops.
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

namespace Common::GameFeature {

class GameFeatureCubeSpawnData {
 public:
  engine::Ref<engine::Prefab> featureCubePrefab;
  int spawnOnKnockCountOver = 0;
};

}  // namespace Common::GameFeature
