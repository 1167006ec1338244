list(APPEND GAME_SOURCES
  Common/GameFeature/GameFeature.cpp
  Common/GameFeature/GameFeatureCube.cpp
  Common/GameFeature/GameFeatureCubeSpawner.cpp
  Common/GameFeature/GameFeatureList.cpp
  Common/GameFeature/GameFeatureManager.cpp
)
