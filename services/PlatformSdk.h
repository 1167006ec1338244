#pragma once
// PlatformSdk: the game platform's account login, user profiles and cloud leaderboard, as the
// game uses them. Two implementations: LocalPlatformSdk (embedded, no network) and
// HttpPlatformSdk (our plovinar-server over HTTP).
//
// Calls block until the service has answered, so they run on worker threads (see
// PlatformClient). They are safe to call from several threads at once. A refusal by the service
// throws PlatformError with its numeric code and message; a transport failure throws HttpError.
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Errors.h"

namespace services {

// The service refused a call (its code and message) or answered with something unusable.
class PlatformError : public engine::ServiceError {
 public:
  PlatformError(int code, const std::string& message)
      : engine::ServiceError(std::to_string(code) + " : " + message), _code(code), _message(message) {}
  int code() const { return _code; }
  const std::string& message() const { return _message; }

 private:
  int _code;
  std::string _message;
};

// A platform user: its object id and its profile fields as the service sent them (the game
// reads "nickname" and "avatar", which may be absent or of any JSON type).
struct PlatformUser {
  std::string objectId;
  nlohmann::json fields = nlohmann::json::object();
};

// One result row of a statistic's leaderboard.
struct LeaderboardRow {
  std::int64_t rank = 0;  // 0 for the first place
  double value = 0;
  PlatformUser user;
};

class PlatformSdk {
 public:
  // Rows per query are bounded by the service; larger limits are lowered to this.
  static constexpr int kMaxResults = 100;

  virtual ~PlatformSdk() = default;

  // Logs the player's account in and returns its user.
  virtual PlatformUser Login() = 0;
  // Posts statistic values for the logged-in user. With overwrite off the service keeps the
  // better (larger) of the stored and the posted value.
  virtual void UpdateStatistics(const std::map<std::string, double>& values, bool overwrite) = 0;
  // At most `limit` rows of the statistic's leaderboard, from the top or, with around, those
  // around the logged-in user; each user carries the selected profile keys only.
  virtual std::vector<LeaderboardRow> GetResults(const std::string& statistic, int limit, bool around,
                                                 const std::vector<std::string>& keys) = 0;
};

}  // namespace services
