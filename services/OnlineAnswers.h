#pragma once
// The readers of what the online services answer: the platform server (a login, leaderboard
// results, a refusal) and the text censor (its access token, its verdict). Each takes the
// answer and gives the values the game uses, or throws; none trusts the sender. Answers are
// parsed with a bound on their nesting (copying or printing a deeper value would run out of
// stack), and every number is range-checked before it is converted: a rank beyond 64 bits, a
// fraction where an integer belongs or a lifetime that would overflow the clock make the answer
// malformed, so the call fails (and is logged by the caller) instead of reading undefined values.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Errors.h"
#include "engine/storage/JsonRecord.h"
#include "services/PlatformSdk.h"

namespace services {

// Most arrays and objects an answer may have one inside the other; the services' own answers
// need 4.
inline constexpr int kMaxAnswerDepth = 32;

// The answer's JSON, or a discarded value (is_discarded()) when the text is not JSON or is
// nested deeper than kMaxAnswerDepth.
nlohmann::json ParseAnswer(std::string_view text);

// The JSON integer j when it fits I: not a fraction, not written with an exponent, in range.
template <class I>
std::optional<I> IntegerIn(const nlohmann::json& j) {
  I value{};
  try {
    engine::JsonRecord::ReadValue(j, value);
  } catch (const engine::JsonError&) {
    return std::nullopt;
  }
  return value;
}

// -------------------------------------------------------------------------------------------------
// [SECTION] The platform server (HttpPlatformSdk); these throw PlatformError with code 500

// A user, {"objectId", profile fields...}: "objectId" must be text; the other members are kept
// as the profile fields.
PlatformUser ReadUser(const nlohmann::json& j);

struct LoginAnswer {
  std::string sessionToken;
  PlatformUser user;
};
// {"sessionToken": text, "user": a user}.
LoginAnswer ReadLoginAnswer(const nlohmann::json& answer);

// {"results": [{"rank": a 64-bit integer, "value": a number, "user": a user}, ...]}.
std::vector<LeaderboardRow> ReadResults(const nlohmann::json& answer);

// The error for a refused call (an HTTP status other than 200): the answer's "code" when it is a
// 32-bit integer, else the status (HTTP 500 for a status beyond that range), and its "error" when
// it is text, else "HTTP <status>".
PlatformError ReadRefusal(long status, const nlohmann::json& answer);

// -------------------------------------------------------------------------------------------------
// [SECTION] The text censor (HttpCensorClient); these throw engine::ServiceError

// The answer of the censor's token or check request: an object without "error" or
// "error_code". what names the request in the errors ("censor check refused: ...").
nlohmann::json ReadCensorReply(long status, std::string_view body, const std::string& what);

struct CensorToken {
  std::string accessToken;
  // How long the token may be used: "expires_in" (an integer from 0 to 2^31 - 1 seconds; 3600
  // when absent) less a minute, so that a token never runs out in the middle of a check.
  std::chrono::seconds usableFor{};
};
CensorToken ReadCensorToken(const nlohmann::json& reply);

struct CensorVerdict {
  // "conclusion": its text, or the JSON text of a number or a truth value; none when absent or
  // null. An array or an object is not a conclusion.
  std::optional<std::string> conclusion;
  // "conclusionType": a 32-bit integer, 1 for a text that passed.
  std::int32_t conclusionType = 0;
};
CensorVerdict ReadCensorVerdict(const nlohmann::json& answer);

}  // namespace services
