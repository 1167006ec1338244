#pragma once
// RankUI: the leaderboard screen. OnOpenRankUI shows it in its loading state; OnDataLoaded
// replaces every row with one per entry, in list order, marking the player's row. The
// leaderboard front drives it through UserData::RankingsScreen.
#include <vector>

#include "UI/Rankings/RankItemUI.h"
#include "UserData/RankingData.h"
#include "UserData/RankingsScreen.h"
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace UI::Rankings {

class RankUI : public engine::Component, public UserData::RankingsScreen {
 public:
  engine::Ref<engine::RectTransform> parentTransform;
  engine::Ref<engine::Prefab> rankItemUIPrefab;
  engine::Ref<engine::GameObject> LoadingScreen;

  void OnOpenRankUI() override;
  void OnDataLoaded(const std::vector<UserData::RankingData>& rankingDatas, int userRankIndex) override;

  // A score as shown: clamped to the 32-bit range, then truncated toward zero; NaN is 0.
  static int ScoreToInt(double score);

  const std::vector<engine::Ref<RankItemUI>>& Rows() const { return _rankItemUis; }

 private:
  std::vector<engine::Ref<RankItemUI>> _rankItemUis;
};

}  // namespace UI::Rankings
