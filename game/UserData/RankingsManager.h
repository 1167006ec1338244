#pragma once
// RankingsManager: the leaderboard front. Opening the leaderboard shows the screen's loading
// view, logs in when nobody is, posts the score, refetches the top rows beside the upload unless
// the cache is of today, holds more rows than this opening asks for and its last row does not
// score below the player, fetches the rows around the player once the upload has ended, done or
// failed (so that the player's own row is on the board), and hands the merged rows (top rows,
// then around rows of users not among them) to the screen with the index of the player's row or
// -1. The merge takes the top rows cached when the around rows arrive.
//
// The top rows and their day are cached in the preferences "lastGetRankDataTime" (the local date
// as "YYYY/MM/DD") and "lastGetRankDataTopN" (the rows as compact JSON), restored at each enable;
// cached rows of the wrong type are dropped there with a warning (and their entry removed), so
// the next opening fetches the top rows again.
// The provider operations (GetScore, UploadScore, TryGetScoreRankings) are virtual and empty
// here; TapTap::TapRankingsManager implements them on the platform service.
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Common/GenericSingletonClass.h"
#include "UserData/MyUserDataManager.h"
#include "UserData/RankingData.h"
#include "engine/core/Ref.h"

namespace UserData {

class RankingsManager : public GenericSingletonClass<RankingsManager> {
 public:
  std::optional<std::string> lastGetRankDataTime;
  std::vector<RankingData> lastGetRankDataTopN;
  std::optional<std::vector<RankingData>> lastGetRankDataAroundMe;
  engine::Ref<MyUserDataManager> userDataManager;

  // The clock of "today" (tests set a fake one); the time of day is read in local time.
  static inline std::function<std::time_t()> Clock = [] { return std::time(nullptr); };
  static std::string Today();

  void OnEnable() override;

  void UploadScoreAndCheckRank(int topNumber);
  void UploadScoreAndGetRanks(int topNumber);
  std::vector<RankingData> GetRankData() const;
  void SaveRankData(std::vector<RankingData> rankings, bool isAround);

  virtual int GetScore();
  virtual void UploadScore();
  // Posts the score and runs afterUpload once the upload has ended, done or failed. Here:
  // UploadScore, then afterUpload at once.
  virtual void UploadScoreThen(std::function<void()> afterUpload);
  virtual void TryGetScoreRankings(int topNumber, bool aroundUser, std::function<void()> ActionOnComplete);

  // The cache text of rows, and rows read back from it: empty unless it is an array; an array
  // holding anything but rows throws engine::JsonError.
  static std::string RowsToJson(const std::vector<RankingData>& rows);
  static std::vector<RankingData> RowsFromJson(const std::string& text);

 private:
  // The top refetch rule: the cache is not of today, holds no more rows than topNumber, or its
  // last row scores below the player.
  bool TopRowsStale(int topNumber);
  void OnAroundRows();
};

}  // namespace UserData
