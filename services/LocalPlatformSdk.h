#pragma once
// LocalPlatformSdk: the embedded platform service. One local account (made at the first login,
// kept in the database) and a local leaderboard, in a SQLite file (by default "platform.db" in
// the persistent data folder). Needs no network.
//
// A file that is not a sound database (cut short, overwritten, corrupt pages) is kept aside as
// "<file>.bad" (replacing an older copy), logged as a warning, and a fresh database is made:
// the leaderboard starts empty instead of every login failing for good.
#include <mutex>
#include <optional>
#include <string>

#include "services/LeaderboardStore.h"
#include "services/PlatformSdk.h"

namespace services {

class LocalPlatformSdk : public PlatformSdk {
 public:
  // The nickname of the local account.
  static constexpr const char* kLocalNickname = "本机玩家";
  // The credential under which the store keeps the local account. It is no secret (the file is
  // the player's own), so it is stored as it is rather than as a digest.
  static constexpr const char* kAccountKey = "local";

  explicit LocalPlatformSdk(const std::string& databasePath);

  PlatformUser Login() override;
  void UpdateStatistics(const std::map<std::string, double>& values, bool overwrite) override;
  std::vector<LeaderboardRow> GetResults(const std::string& statistic, int limit, bool around,
                                         const std::vector<std::string>& keys) override;

  LeaderboardStore& Store() { return _store; }

 private:
  std::string CurrentId();

  LeaderboardStore _store;
  std::mutex _mutex;
  std::optional<std::string> _current;
};

// A random object id: 24 lower-case hex digits.
std::string NewObjectId();

}  // namespace services
