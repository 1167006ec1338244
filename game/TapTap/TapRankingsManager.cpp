/*
 * Reads the player's coins, posts them as a statistic and turns fetched leaderboard rows into
 * saved rankings. The public calls start a routine that awaits the platform call and reports back
 * through a callback. For a fetch, that callback converts the rows, saves them through the base
 * class and then notifies the caller. Upload callbacks run on success and failure alike, while
 * fetch callbacks run only once rows have arrived.
 */
#include "TapTap/TapRankingsManager.h"

#include <cmath>
#include <limits>

#include "Player/MyPlayerController.h"
#include "TapTap/TapUserDataManager.h"
#include "UserData/MyPlayerDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"
#include "services/PlatformClient.h"

namespace TapTap {

void TapRankingsManager::Awake() {
  RankingsManager::Awake();
  // Keeps a manager that is already set and searches only when there is none.
  if (!userDataManager) userDataManager = engine::Ref<UserData::MyUserDataManager>(engine::FindObjectOfType<TapUserDataManager>());
}

int TapRankingsManager::GetScore() {
  // A wallet once found is kept for later calls. Until then the score is 0, and the next call
  // looks again.
  if (!currency) {
    UserData::MyPlayerDataManager* players = UserData::MyPlayerDataManager::Instance();
    if (players && players->playerControl) currency = players->playerControl->currency;
  }
  return currency ? currency->GetCurrentCoinCount() : 0;
}

void TapRankingsManager::UploadScore() { UploadScoreThen(nullptr); }

void TapRankingsManager::UploadScoreThen(std::function<void()> afterUpload) {
  // The coin count is read here, so coins earned while the upload is under way are not in it.
  UpdateStatistics({{"Coin", static_cast<double>(GetScore())}}, std::move(afterUpload));
}

UserData::RankingData TapRankingsManager::ToRankingData(const services::LeaderboardRow& row) {
  UserData::RankingData data;
  // Places beyond the 32-bit range cannot be shown; they are kept at its ends.
  data.rank = static_cast<int>(std::clamp<std::int64_t>(row.rank, std::numeric_limits<int>::min(),
                                                        std::numeric_limits<int>::max()));
  data.userinfo = TapUserDataManager::UserInfoFromTapTap(row.user);
  data.score = row.value;
  return data;
}

void TapRankingsManager::TryGetScoreRankings(int topNumber, bool aroundUser, std::function<void()> ActionOnComplete) {
  engine::Ref<TapRankingsManager> self(this);
  GetStatistics("Coin", topNumber, aroundUser,
                [self, aroundUser, action = std::move(ActionOnComplete)](const std::vector<services::LeaderboardRow>& rows) {
                  // All rows are converted before anything is saved. A throw here ends up in
                  // GetRoutine's catch block, so neither the save nor the action runs.
                  std::vector<UserData::RankingData> converted;
                  for (const auto& row : rows) converted.push_back(ToRankingData(row));
                  if (!self) return;
                  self->SaveRankData(std::move(converted), aroundUser);
                  // Runs after the save, so that it finds the new rankings in place.
                  if (action) action();
                });
}

void TapRankingsManager::UpdateStatistics(std::map<std::string, double> statistic, std::function<void()> afterUpdate) {
  StartRoutine(UpdateRoutine(std::move(statistic), std::move(afterUpdate)));
}

void TapRankingsManager::GetStatistics(std::string staticsName, int limit, bool aroundUser,
                                       std::function<void(const std::vector<services::LeaderboardRow>&)> callback) {
  StartRoutine(GetRoutine(std::move(staticsName), limit, aroundUser, std::move(callback)));
}

// The parameters are taken by value because the routine's frame must own them across the await,
// when the caller's own variables may be gone.
engine::Routine TapRankingsManager::UpdateRoutine(std::map<std::string, double> statistic,
                                                  std::function<void()> afterUpdate) {
  std::exception_ptr failure;
  try {
    engine::Task<void> update = services::PlatformClient::Call<void>(
        engine::LifetimeToken(this),
        [statistic](services::PlatformSdk& sdk) { sdk.UpdateStatistics(statistic, false); });
    co_await update;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) engine::Log::Error("Score upload failed: " + engine::DescribeException(failure));
  // Sits outside the try block, so an exception from it is not logged as a failed upload.
  if (afterUpdate) afterUpdate();
}

engine::Routine TapRankingsManager::GetRoutine(std::string staticsName, int limit, bool aroundUser,
                                               std::function<void(const std::vector<services::LeaderboardRow>&)> callback) {
  std::exception_ptr failure;
  try {
    engine::Task<std::vector<services::LeaderboardRow>> fetch =
        services::PlatformClient::Call<std::vector<services::LeaderboardRow>>(
            engine::LifetimeToken(this), [staticsName, limit, aroundUser](services::PlatformSdk& sdk) {
              return sdk.GetResults(staticsName, limit, aroundUser, {"nickname", "avatar"});
            });
    std::vector<services::LeaderboardRow> rows = co_await fetch;
    // Sits inside the try block, so a row that cannot be converted is logged as a failed fetch.
    if (callback) callback(rows);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) engine::Log::Error("Leaderboard fetch failed: " + engine::DescribeException(failure));
}

}  // namespace TapTap
