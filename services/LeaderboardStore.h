#pragma once
// LeaderboardStore: users and their statistic values in SQLite, with ranked queries. Shared by
// the embedded platform service and plovinar-server.
//
// Ranks come from the database: rows ordered by value (largest first), ties by object id, the
// first row at rank 0. Thread-safe (one connection, calls serialised).
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "services/PlatformSdk.h"
#include "services/Sqlite.h"

namespace services {

class LeaderboardStore {
 public:
  explicit LeaderboardStore(const std::string& path);

  // Adds the user or replaces its profile.
  void PutUser(const PlatformUser& user);
  std::optional<PlatformUser> FindUser(const std::string& objectId);
  // With overwrite off a stored value is only raised, never lowered.
  void Update(const std::string& objectId, const std::map<std::string, double>& values, bool overwrite);
  // At most min(limit, kMaxResults) rows from the top, or around aroundUser (the user's row in the
  // middle where the board allows; none when the user has no value). Users carry only the
  // profile keys asked for.
  std::vector<LeaderboardRow> Results(const std::string& statistic, int limit,
                                      const std::optional<std::string>& aroundUser,
                                      const std::vector<std::string>& keys);

  SqliteDb& Db() { return _db; }
  std::mutex& Mutex() { return _mutex; }

 private:
  std::mutex _mutex;
  SqliteDb _db;
};

}  // namespace services
