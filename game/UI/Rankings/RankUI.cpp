/*
 * Rebuilds the leaderboard rows whenever ranking data arrives, turning each score into an integer
 * before it is formatted. The old row objects are destroyed first, so repeated loads don't pile
 * up.
 */
#include "UI/Rankings/RankUI.h"

#include <cmath>
#include <limits>

#include "Common/Utils/StringUtils.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace UI::Rankings {

int RankUI::ScoreToInt(double score) {
  // NaN compares false with both bounds, so without this test it would reach the cast, which is
  // undefined for it.
  if (std::isnan(score)) return 0;
  constexpr double kMin = std::numeric_limits<int>::min();
  constexpr double kMax = std::numeric_limits<int>::max();
  // Clamping comes before the cast because converting an out-of-range double is undefined: 1e12
  // gives 2147483647, -3.7 gives -3.
  if (score <= kMin) return std::numeric_limits<int>::min();
  if (score >= kMax) return std::numeric_limits<int>::max();
  return static_cast<int>(std::trunc(score));
}

void RankUI::OnOpenRankUI() {
  gameObject()->SetActive(true);
  LoadingScreen->SetActive(true);
}

void RankUI::OnDataLoaded(const std::vector<UserData::RankingData>& rankingDatas, int userRankIndex) {
  LoadingScreen->SetActive(false);
  for (const auto& row : _rankItemUis)
    if (row) engine::Destroy(row->gameObject());
  _rankItemUis.clear();
  for (std::size_t i = 0; i < rankingDatas.size(); ++i) {
    const UserData::RankingData& d = rankingDatas[i];
    engine::GameObject* go = rankItemUIPrefab->Instantiate(parentTransform.Get());
    RankItemUI* item = go->GetComponent<RankItemUI>();
    const std::string score = StringUtils::numberToString(ScoreToInt(d.score), 2);
    const auto& user = d.userinfo;
    // The player's row is matched by list position, not by d.rank.
    item->Setup(static_cast<int>(i) == userRankIndex, d.rank, user ? user->nickName : std::nullopt, score,
                user ? user->avatarURL : std::nullopt);
    _rankItemUis.emplace_back(item);
  }
}

}  // namespace UI::Rankings
