/*
 * Answers a play request by throwing NotImplementedError; the completion callback is never called.
 */
#include "Ad/RewardAdInterface.h"

#include "engine/core/Errors.h"

namespace Ad {

void RewardAdInterface::PlayRewardVideoAd(std::function<void()>) {
  throw engine::NotImplementedError("RewardAdInterface.PlayRewardVideoAd: no rewarded-video provider");
}

}  // namespace Ad
