#pragma once
// GameFeaturesData: the saved list of unlocked features, in unlock order without duplicates,
// saved as gamefeatures.json: {"features":["name",...]}.
#include <algorithm>
#include <string>
#include <vector>

#include "Common/GameFeature/GameFeatureData.h"
#include "Common/Player/PlayerData.h"

namespace Common::GameFeature {

class GameFeaturesData : public Common::Player::PlayerData {
 public:
  using Base = void;
  template <class V>
  void Fields(V& v) {
    v.Public("features", features);
  }

  std::vector<std::string> features;

  bool HasFeature(const std::string& featureName) const {
    return std::find(features.begin(), features.end(), featureName) != features.end();
  }
  void AddFeature(const Common::Utils::GameFeatureData& feature) {
    if (!HasFeature(feature.featureName)) features.push_back(feature.featureName);
  }
};

}  // namespace Common::GameFeature
