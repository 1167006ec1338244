#pragma once
// HttpPlatformSdk: the platform service spoken over HTTP to plovinar-server.
//
//   POST /api/login        {"accountKey"}                      -> {"sessionToken", "user"}
//   POST /api/statistics   {"userId", "statistics", "overwrite"} (session)
//   GET  /api/leaderboards/<statistic>/results?limit=&keys=&around=  (session) -> {"results"}
// Every request carries the client id and token as "X-Client-Id" / "X-Client-Token"; calls
// after the login carry the session as "Authorization: Bearer". A user is {"objectId", profile
// fields...}. A refusal is {"code", "error"} with a non-200 status. The answers are read by
// services/OnlineAnswers.h; a malformed one fails the call with PlatformError 500.
//
// The account key that identifies this player to the server is made at the first login and kept
// in a file of its own (mode 0600). A damaged account file is copied aside as "<file>.bad" and
// logged before a new account replaces it; one that cannot be read, or copied, fails the login
// and stays as it is. The server address must be https, or http on loopback.
#include <mutex>
#include <optional>
#include <string>

#include "services/Http.h"
#include "services/PlatformSdk.h"

namespace services {

struct Settings;

class HttpPlatformSdk : public PlatformSdk {
 public:
  struct Config {
    std::string serverUrl;
    std::string clientId;
    std::string clientToken;
    std::string accountFile;  // where the account key is kept
    HttpLimits limits;
  };
  explicit HttpPlatformSdk(Config config);

  PlatformUser Login() override;
  void UpdateStatistics(const std::map<std::string, double>& values, bool overwrite) override;
  std::vector<LeaderboardRow> GetResults(const std::string& statistic, int limit, bool around,
                                         const std::vector<std::string>& keys) override;

 private:
  nlohmann::json Call(const std::string& method, const std::string& path, const nlohmann::json* body, bool session);
  std::string AccountKey();

  Config _config;
  std::mutex _mutex;
  std::optional<std::string> _session;
  std::optional<std::string> _userId;
};

}  // namespace services
