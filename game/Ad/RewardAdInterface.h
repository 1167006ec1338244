#pragma once
// RewardAdInterface: the rewarded-video contract. PlayRewardVideoAd shows a rewarded video and
// calls onRewardVideoComplete once the reward is granted. The base cannot play one: it throws
// NotImplementedError, so a provider (TapTap::TapTapAds) overrides it.
#include <functional>

#include "engine/core/Component.h"

namespace Ad {

class RewardAdInterface : public engine::Component {
 public:
  virtual void PlayRewardVideoAd(std::function<void()> onRewardVideoComplete);
};

}  // namespace Ad
