/*
 * Serves the platform interface from a local database: login finds or creates a single account,
 * and the other calls go to the leaderboard store. The current id is held in memory only, so each
 * new object needs a Login before it can post values or ask for rows around the user; a query from
 * the top works without one.
 */
#include "services/LocalPlatformSdk.h"

#include <random>

#include "services/SdkLog.h"
#include "services/Sqlite.h"

namespace services {

std::string NewObjectId() {
  static std::mutex m;
  static std::random_device device;
  // Callers share one device, and the standard library does not promise that concurrent calls on
  // it are free of races.
  std::lock_guard<std::mutex> lock(m);
  static const char* digits = "0123456789abcdef";
  std::string id;
  for (int i = 0; i < 24; ++i) id += digits[device() % 16];
  return id;
}

LocalPlatformSdk::LocalPlatformSdk(const std::string& databasePath) : _store(databasePath) {
  // The primary key together with the check on id lets the table hold one row at most.
  _store.Db().Exec("CREATE TABLE IF NOT EXISTS local_account (id INTEGER PRIMARY KEY CHECK (id = 1), object_id TEXT NOT NULL);");
}

PlatformUser LocalPlatformSdk::Login() {
  std::string objectId;
  {
    // The lock ends with this block because PutUser and FindUser take the same mutex; holding it
    // longer would deadlock.
    std::lock_guard<std::mutex> lock(_store.Mutex());
    SqliteStatement find(_store.Db().Handle(), "SELECT object_id FROM local_account WHERE id = 1");
    if (find.Step()) objectId = find.Text(0);
  }
  if (objectId.empty()) {
    objectId = NewObjectId();
    PlatformUser user{objectId, {{"nickname", kLocalNickname}}};
    // The profile is stored before the account row. If the second write fails, the next login
    // starts over; in the reverse order it could find an account without a profile and end in the
    // 404 below.
    _store.PutUser(user);
    std::lock_guard<std::mutex> lock(_store.Mutex());
    SqliteStatement put(_store.Db().Handle(), "INSERT INTO local_account (id, object_id) VALUES (1, ?1)");
    put.Bind(1, objectId).Run();
    SdkLog::Write(SdkLogLevel::Debug, "local account created");
  }
  std::optional<PlatformUser> user = _store.FindUser(objectId);
  if (!user) throw PlatformError(404, "the local account has no profile");
  std::lock_guard<std::mutex> lock(_mutex);
  _current = objectId;
  return *user;
}

std::string LocalPlatformSdk::CurrentId() {
  std::lock_guard<std::mutex> lock(_mutex);
  if (!_current) throw PlatformError(401, "not logged in");
  return *_current;
}

void LocalPlatformSdk::UpdateStatistics(const std::map<std::string, double>& values, bool overwrite) {
  _store.Update(CurrentId(), values, overwrite);
}

std::vector<LeaderboardRow> LocalPlatformSdk::GetResults(const std::string& statistic, int limit, bool around,
                                                         const std::vector<std::string>& keys) {
  std::optional<std::string> me;
  if (around) me = CurrentId();
  return _store.Results(statistic, limit, me, keys);
}

}  // namespace services
