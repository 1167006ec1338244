/*
 * Runs one leaderboard opening from the login check through upload and fetches to the screen, and
 * keeps the top rows in the preferences between runs. Fetched rows travel through the members: the
 * completion of the around fetch carries no data, and OnAroundRows reads whatever SaveRankData
 * stored last. A provider must therefore store its rows before it runs ActionOnComplete.
 */
#include "UserData/RankingsManager.h"

#include "Common/SceneService.h"
#include "UserData/PlayerDataScreens.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/storage/JsonRecord.h"
#include "engine/storage/PlayerPrefs.h"

namespace UserData {
namespace {
constexpr const char* kTimeKey = "lastGetRankDataTime";
constexpr const char* kTopKey = "lastGetRankDataTopN";

RankingsScreen* Screen() {
  const PlayerDataScreens* screens = SceneService<PlayerDataScreens>::Find();
  return screens ? screens->Rankings() : nullptr;
}
}  // namespace

std::string RankingsManager::Today() {
  const std::time_t now = Clock();
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y/%m/%d", &local);
  return text;
}

std::string RankingsManager::RowsToJson(const std::vector<RankingData>& rows) {
  std::string out;
  engine::JsonRecord::WriteValue(out, rows);
  return out;
}

std::vector<RankingData> RankingsManager::RowsFromJson(const std::string& text) {
  std::vector<RankingData> rows;
  // With exceptions off, malformed text parses to a discarded value, which is not an array, so it
  // gives no rows instead of throwing.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_array()) engine::JsonRecord::ReadValue(j, rows);
  return rows;
}

void RankingsManager::OnEnable() {
  if (engine::PlayerPrefs::HasKey(kTimeKey)) lastGetRankDataTime = engine::PlayerPrefs::GetString(kTimeKey);
  if (!engine::PlayerPrefs::HasKey(kTopKey)) return;
  try {
    lastGetRankDataTopN = RowsFromJson(engine::PlayerPrefs::GetString(kTopKey));
  } catch (const engine::JsonError& e) {
    // No rows then, so the next opening fetches them again.
    engine::Log::Warning(std::string("Leaderboard cache: the cached top rows cannot be read (") + e.what() +
                         "); dropped, they are fetched again");
    // The empty list makes TopRowsStale true even when the restored day is today.
    lastGetRankDataTopN.clear();
    engine::PlayerPrefs::DeleteKey(kTopKey);
  }
}

void RankingsManager::UploadScoreAndCheckRank(int topNumber) {
  if (RankingsScreen* screen = Screen()) screen->OnOpenRankUI();
  if (userDataManager->UserInfo()) {
    UploadScoreAndGetRanks(topNumber);
    return;
  }
  // The login can end much later, so the callback holds a Ref and tests it instead of capturing
  // this.
  engine::Ref<RankingsManager> self(this);
  userDataManager->Login(false, [self, topNumber] {
    if (self) self->UploadScoreAndGetRanks(topNumber);
  });
}

void RankingsManager::UploadScoreAndGetRanks(int topNumber) {
  // The top rows need not wait for the upload and are fetched beside it. The rows around the
  // player are fetched once the upload has ended, done or failed: run beside it, their query
  // could miss the player's row (a first score is not on the board yet).
  engine::Ref<RankingsManager> self(this);
  // The callback may run inside this call, as it does in the base version, so the around fetch can
  // start before the top fetch below.
  UploadScoreThen([self, topNumber] {
    if (!self) return;
    self->TryGetScoreRankings(topNumber, true, [self] {
      if (self) self->OnAroundRows();
    });
  });
  if (TopRowsStale(topNumber)) TryGetScoreRankings(topNumber, false, nullptr);
}

bool RankingsManager::TopRowsStale(int topNumber) {
  // The empty test must come before back(). With topNumber 10, ten cached rows are stale and
  // eleven are not; a last row of 50 is stale against a score of 60, while an equal score is not.
  return lastGetRankDataTime != Today() || lastGetRankDataTopN.empty() ||
         topNumber >= static_cast<int>(lastGetRankDataTopN.size()) ||
         lastGetRankDataTopN.back().score < static_cast<double>(GetScore());
}

void RankingsManager::OnAroundRows() {
  RankingsScreen* screen = Screen();
  if (!screen) return;
  const std::vector<RankingData> rows = GetRankData();
  // Stays -1 when nobody is logged in or no row has the player's id.
  int index = -1;
  const auto& me = userDataManager ? userDataManager->UserInfo() : nullptr;
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (me && rows[i].userinfo && rows[i].userinfo->Equals(me.get())) {
      index = static_cast<int>(i);
      break;
    }
  screen->OnDataLoaded(rows, index);
}

std::vector<RankingData> RankingsManager::GetRankData() const {
  std::vector<RankingData> merged;
  auto add = [&merged](const std::vector<RankingData>& rows) {
    for (const RankingData& row : rows) {
      bool present = false;
      // Rows match by user, so the first one added wins: top A, B and around B, C give A, B, C
      // with B's rank and score from the top rows. Rows without a user equal each other, so one at
      // most is kept.
      for (const RankingData& m : merged) present = present || m.Equals(&row);
      if (!present) merged.push_back(row);
    }
  };
  add(lastGetRankDataTopN);
  if (lastGetRankDataAroundMe) add(*lastGetRankDataAroundMe);
  return merged;
}

void RankingsManager::SaveRankData(std::vector<RankingData> rankings, bool isAround) {
  if (isAround) {
    lastGetRankDataAroundMe = std::move(rankings);
    // Around rows stay in memory and leave the cached day untouched.
    return;
  }
  lastGetRankDataTopN = std::move(rankings);
  lastGetRankDataTime = Today();
  engine::PlayerPrefs::SetString(kTimeKey, *lastGetRankDataTime);
  engine::PlayerPrefs::SetString(kTopKey, RowsToJson(lastGetRankDataTopN));
  engine::PlayerPrefs::Save();
}

int RankingsManager::GetScore() { return 0; }
void RankingsManager::UploadScore() {}
void RankingsManager::UploadScoreThen(std::function<void()> afterUpload) {
  UploadScore();
  if (afterUpload) afterUpload();
}
// Never runs the action, so OnAroundRows is reached only through an override that does.
void RankingsManager::TryGetScoreRankings(int, bool, std::function<void()>) {}

}  // namespace UserData
