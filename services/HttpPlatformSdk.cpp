/*
 * Logs a player in to the game's server, then sends statistics and reads leaderboards in that
 * player's name. Login has to come first: it trades the stored account key for a session token and
 * a user id, which the later calls use. Requests go through Call, which adds the client headers
 * and, when asked, the session, and turns refusals into PlatformError. The mutex guards the
 * session and user id and is not held during a network exchange, so a slow server does not block
 * other threads on it.
 */
#include "services/HttpPlatformSdk.h"

#include <sys/stat.h>

#include "engine/storage/File.h"
#include "services/LocalPlatformSdk.h"
#include "services/SdkLog.h"

namespace services {

HttpPlatformSdk::HttpPlatformSdk(Config config) : _config(std::move(config)) {}

PlatformUser HttpPlatformSdk::UserFromJson(const nlohmann::json& j) {
  if (!j.is_object() || !j.contains("objectId") || !j["objectId"].is_string())
    throw PlatformError(500, "the user in the answer has no object id");
  PlatformUser u;
  u.objectId = j["objectId"].get<std::string>();
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "objectId") u.fields[it.key()] = it.value();
  return u;
}

// Returns the stored key when the file holds one as text; a missing, malformed or incomplete file
// leads to a new key. That key is saved before it is returned, so a failed write throws and no
// unsaved key is used for a login.
std::string HttpPlatformSdk::AccountKey() {
  const std::string& path = _config.accountFile;
  if (engine::File::Exists(path)) {
    const nlohmann::json j = nlohmann::json::parse(engine::File::ReadAllText(path), nullptr, false);
    if (j.is_object() && j.contains("accountKey") && j["accountKey"].is_string()) return j["accountKey"].get<std::string>();
  }
  const std::string key = NewObjectId() + NewObjectId();
  // Strips the group and other permission bits from files created meanwhile: a file requested with
  // 0666 ends up as 0600. The mask belongs to the whole process, so it is put back both after
  // success and before a rethrow.
  const mode_t old = ::umask(077);
  try {
    engine::File::WriteAllTextAtomic(path, nlohmann::json{{"accountKey", key}}.dump());
  } catch (...) {
    ::umask(old);
    throw;
  }
  ::umask(old);
  return key;
}

nlohmann::json HttpPlatformSdk::Call(const std::string& method, const std::string& path, const nlohmann::json* body,
                                     bool session) {
  CheckServiceUrl(_config.serverUrl);
  HttpRequest req;
  req.method = method;
  req.url = _config.serverUrl + path;
  req.headers = {{"X-Client-Id", _config.clientId}, {"X-Client-Token", _config.clientToken}};
  if (session) {
    std::lock_guard<std::mutex> lock(_mutex);
    // A call made before Login ends here, with nothing sent.
    if (!_session) throw PlatformError(401, "not logged in");
    req.headers.emplace_back("Authorization", "Bearer " + *_session);
  }
  if (body) {
    req.body = body->dump();
    req.contentType = "application/json";
  }
  const HttpResponse res = HttpFetch(req, _config.limits);
  const nlohmann::json answer = nlohmann::json::parse(res.body, nullptr, false);
  // The server's own code and message replace the HTTP ones where their types fit. Status 400 with
  // {"code": 7, "error": "no"} throws 7 and "no"; status 400 with a body that is not JSON throws
  // 400 and "HTTP 400".
  if (res.status != 200) {
    int code = static_cast<int>(res.status);
    std::string message = "HTTP " + std::to_string(res.status);
    if (answer.is_object()) {
      if (answer.contains("code") && answer["code"].is_number_integer()) code = answer["code"].get<int>();
      if (answer.contains("error") && answer["error"].is_string()) message = answer["error"].get<std::string>();
    }
    SdkLog::Write(SdkLogLevel::Warning, method + " " + path + " refused: " + message);
    throw PlatformError(code, message);
  }
  // Tested only after the status, so that a refusal without JSON keeps its HTTP code instead of
  // becoming 500.
  if (answer.is_discarded()) throw PlatformError(500, "the answer is not JSON");
  return answer;
}

PlatformUser HttpPlatformSdk::Login() {
  const nlohmann::json body{{"accountKey", AccountKey()}};
  const nlohmann::json answer = Call("POST", "/api/login", &body, false);
  if (!answer.is_object() || !answer.contains("sessionToken") || !answer["sessionToken"].is_string())
    throw PlatformError(500, "the login answer has no session");
  // A missing user becomes a null value, which UserFromJson refuses. This runs before the members
  // are set, so a bad answer leaves an earlier session and user id as they were.
  PlatformUser user = UserFromJson(answer.value("user", nlohmann::json()));
  std::lock_guard<std::mutex> lock(_mutex);
  _session = answer["sessionToken"].get<std::string>();
  _userId = user.objectId;
  return user;
}

void HttpPlatformSdk::UpdateStatistics(const std::map<std::string, double>& values, bool overwrite) {
  std::string me;
  {
    std::lock_guard<std::mutex> lock(_mutex);
    // Empty without a login, in which case Call throws for the missing session.
    me = _userId.value_or("");
  }
  const nlohmann::json body{{"userId", me}, {"statistics", values}, {"overwrite", overwrite}};
  Call("POST", "/api/statistics", &body, true);
}

std::vector<LeaderboardRow> HttpPlatformSdk::GetResults(const std::string& statistic, int limit, bool around,
                                                        const std::vector<std::string>& keys) {
  // The keys are joined first and escaped as one value, so "name" and "level" go out as
  // keys=name%2Clevel.
  std::string joined;
  for (const std::string& k : keys) joined += (joined.empty() ? "" : ",") + k;
  std::string path = "/api/leaderboards/" + UrlEscape(statistic) + "/results?limit=" + std::to_string(limit) +
                     "&keys=" + UrlEscape(joined);
  if (around) {
    std::lock_guard<std::mutex> lock(_mutex);
    path += "&around=" + UrlEscape(_userId.value_or(""));
  }
  const nlohmann::json answer = Call("GET", path, nullptr, true);
  if (!answer.is_object() || !answer.contains("results") || !answer["results"].is_array())
    throw PlatformError(500, "the answer has no results");
  std::vector<LeaderboardRow> rows;
  // One malformed row fails the whole call, so the caller does not get a partial board. The rank
  // may be any JSON number and is converted to an integer.
  for (const nlohmann::json& r : answer["results"]) {
    if (!r.is_object() || !r.contains("rank") || !r["rank"].is_number() || !r.contains("value") ||
        !r["value"].is_number())
      throw PlatformError(500, "a result row is malformed");
    LeaderboardRow row;
    row.rank = r["rank"].get<std::int64_t>();
    row.value = r["value"].get<double>();
    row.user = UserFromJson(r.value("user", nlohmann::json()));
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace services
