#pragma once
// TapRankingsManager: the leaderboard provider on the platform service. The score is the
// player's current coin count; the upload posts {"Coin": coins} for the logged-in user with
// overwrite off, then runs what waits for it; fetches ask for the "Coin" board with the user
// keys "nickname" and "avatar", from the top or around the logged-in user, and convert each row
// in order (a profile field that is not text fails the whole fetch, which then leaves the cache
// as it was). Failures end in an engine-log error only. Answers reach this component only
// while it lives.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Common/CurrencySystem/CurrencyController.h"
#include "UserData/RankingsManager.h"
#include "engine/core/Routine.h"
#include "services/PlatformSdk.h"

namespace TapTap {

class TapRankingsManager : public UserData::RankingsManager {
 public:
  // The player's wallet: when not set, the player-data manager's player's wallet at first use.
  engine::Ref<Common::CurrencySystem::CurrencyController> currency;

  void Awake() override;

  int GetScore() override;
  void UploadScore() override;
  void UploadScoreThen(std::function<void()> afterUpload) override;
  void TryGetScoreRankings(int topNumber, bool aroundUser, std::function<void()> ActionOnComplete) override;

  // Posts the map; afterUpdate (when set) runs once the service has answered or failed.
  void UpdateStatistics(std::map<std::string, double> statistic, std::function<void()> afterUpdate = nullptr);
  void GetStatistics(std::string staticsName, int limit, bool aroundUser,
                     std::function<void(const std::vector<services::LeaderboardRow>&)> callback);

  // A result row as the game keeps it; throws when "nickname" or "avatar" is not text.
  static UserData::RankingData ToRankingData(const services::LeaderboardRow& row);

 private:
  engine::Routine UpdateRoutine(std::map<std::string, double> statistic, std::function<void()> afterUpdate);
  engine::Routine GetRoutine(std::string staticsName, int limit, bool aroundUser,
                             std::function<void(const std::vector<services::LeaderboardRow>&)> callback);
};

}  // namespace TapTap
