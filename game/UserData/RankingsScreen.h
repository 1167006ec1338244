#pragma once
// RankingsScreen: the leaderboard screen as the leaderboard front (RankingsManager) drives it:
// shown in its loading state, then given the merged rows and the index of the player's row (-1
// when the player is not among them). UI::Rankings::RankUI implements it.
#include <vector>

#include "UserData/RankingData.h"

namespace UserData {

class RankingsScreen {
 public:
  virtual ~RankingsScreen() = default;
  virtual void OnOpenRankUI() = 0;
  virtual void OnDataLoaded(const std::vector<RankingData>& rankingDatas, int userRankIndex) = 0;
};

}  // namespace UserData
