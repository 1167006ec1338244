#include "services/OnlineAnswers.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "engine/core/Errors.h"

namespace services {
namespace {

[[noreturn]] void Malformed(const std::string& why) { throw PlatformError(500, why); }

// A member of an object, or null when j is no object or lacks it.
const nlohmann::json& Member(const nlohmann::json& j, const char* name) {
  static const nlohmann::json kNone;
  if (!j.is_object()) return kNone;
  const auto it = j.find(name);
  return it == j.end() ? kNone : *it;
}

struct TooDeep {};

}  // namespace

nlohmann::json ParseAnswer(std::string_view text) {
  try {
    return nlohmann::json::parse(
        text,
        [](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
          // depth counts the arrays and objects already open around the one starting.
          using Event = nlohmann::json::parse_event_t;
          if ((event == Event::array_start || event == Event::object_start) && depth >= kMaxAnswerDepth) throw TooDeep{};
          return true;
        },
        false);
  } catch (const TooDeep&) {
    return nlohmann::json(nlohmann::json::value_t::discarded);
  }
}

PlatformUser ReadUser(const nlohmann::json& j) {
  const nlohmann::json& id = Member(j, "objectId");
  if (!id.is_string()) Malformed("the user in the answer has no object id");
  PlatformUser u;
  u.objectId = id.get<std::string>();
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "objectId") u.fields[it.key()] = it.value();
  return u;
}

LoginAnswer ReadLoginAnswer(const nlohmann::json& answer) {
  const nlohmann::json& session = Member(answer, "sessionToken");
  if (!session.is_string()) Malformed("the login answer has no session");
  return {session.get<std::string>(), ReadUser(Member(answer, "user"))};
}

std::vector<LeaderboardRow> ReadResults(const nlohmann::json& answer) {
  const nlohmann::json& results = Member(answer, "results");
  if (!results.is_array()) Malformed("the answer has no results");
  std::vector<LeaderboardRow> rows;
  rows.reserve(results.size());
  for (const nlohmann::json& r : results) {
    const std::optional<std::int64_t> rank = IntegerIn<std::int64_t>(Member(r, "rank"));
    if (!rank) Malformed("a result row's rank is not an integer in the 64-bit range");
    const nlohmann::json& value = Member(r, "value");
    // JSON numbers are finite (a parse refuses one beyond the double range).
    if (!value.is_number()) Malformed("a result row's value is not a number");
    LeaderboardRow row;
    row.rank = *rank;
    row.value = value.get<double>();
    row.user = ReadUser(Member(r, "user"));
    rows.push_back(std::move(row));
  }
  return rows;
}

PlatformError ReadRefusal(long status, const nlohmann::json& answer) {
  constexpr long kIntMax = std::numeric_limits<int>::max();
  int code = status >= 0 && status <= kIntMax ? static_cast<int>(status) : 500;
  std::string message = "HTTP " + std::to_string(status);
  if (const std::optional<int> given = IntegerIn<int>(Member(answer, "code"))) code = *given;
  if (const nlohmann::json& error = Member(answer, "error"); error.is_string()) message = error.get<std::string>();
  return PlatformError(code, message);
}

nlohmann::json ReadCensorReply(long status, std::string_view body, const std::string& what) {
  if (status != 200) throw engine::ServiceError(what + " refused: HTTP " + std::to_string(status));
  nlohmann::json j = ParseAnswer(body);
  if (!j.is_object()) throw engine::ServiceError(what + " answer is not a JSON object");
  if (j.contains("error_code") || j.contains("error")) {
    const nlohmann::json& message = Member(j, "error_msg");
    throw engine::ServiceError(what + " refused: " + (message.is_string() ? message.get<std::string>() : std::string("service error")));
  }
  return j;
}

CensorToken ReadCensorToken(const nlohmann::json& reply) {
  const nlohmann::json& token = Member(reply, "access_token");
  if (!token.is_string()) throw engine::ServiceError("censor token answer has no token");
  std::int32_t seconds = 3600;
  if (const nlohmann::json& expires = Member(reply, "expires_in"); !expires.is_null()) {
    const std::optional<std::int32_t> given = IntegerIn<std::int32_t>(expires);
    if (!given || *given < 0) throw engine::ServiceError("censor token answer: expires_in is not a number of seconds");
    seconds = *given;
  }
  return {token.get<std::string>(), std::chrono::seconds(std::max<std::int32_t>(0, seconds - 60))};
}

CensorVerdict ReadCensorVerdict(const nlohmann::json& answer) {
  if (!answer.is_object()) throw engine::ServiceError("the censor answer is not an object");
  CensorVerdict verdict;
  if (const nlohmann::json& conclusion = Member(answer, "conclusion"); conclusion.is_string()) {
    verdict.conclusion = conclusion.get<std::string>();
  } else if (conclusion.is_number() || conclusion.is_boolean()) {
    verdict.conclusion = conclusion.dump();
  } else if (!conclusion.is_null()) {
    throw engine::ServiceError("the censor answer's conclusion is not text");
  }
  const std::optional<std::int32_t> type = IntegerIn<std::int32_t>(Member(answer, "conclusionType"));
  if (!type) throw engine::ServiceError("the censor answer has no integer conclusionType");
  verdict.conclusionType = *type;
  return verdict;
}

}  // namespace services
