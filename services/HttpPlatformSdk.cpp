/*
 * Turns login, statistics and leaderboard calls into JSON requests that all go through Call. Login
 * has to succeed first, since it stores the session token and user id that the other calls read.
 * The mutex guards those two values and is not held during a network exchange. Failures reach the
 * caller as exceptions.
 */
#include "services/HttpPlatformSdk.h"

#include <sys/stat.h>

#include "engine/core/Errors.h"
#include "engine/storage/File.h"
#include "services/LocalPlatformSdk.h"
#include "services/OnlineAnswers.h"
#include "services/SdkLog.h"

namespace services {

HttpPlatformSdk::HttpPlatformSdk(Config config) : _config(std::move(config)) {}

// Returns the stored key when the file holds a usable one; otherwise makes a key and saves it, so
// later logins reach the same account.
std::string HttpPlatformSdk::AccountKey() {
  const std::string& path = _config.accountFile;
  if (engine::File::Exists(path)) {
    // A file that cannot be read at the moment fails this login (IOError): a passing fault must
    // not cost the player the account.
    const nlohmann::json j = nlohmann::json::parse(engine::File::ReadAllText(path), nullptr, false);
    // Parsing runs without exceptions, so broken text gives a value that is not an object. That
    // case, a missing key, a key that is not a string and an empty key all fall through to the
    // damaged path.
    if (const auto key = j.is_object() ? j.find("accountKey") : j.end();
        key != j.end() && key->is_string() && !key->get<std::string>().empty()) {
      return key->get<std::string>();
    }
    // Damaged: kept aside, as every damaged file is, before a new account replaces it; without a
    // copy it stays as it is and the login fails.
    try {
      engine::File::KeepBadCopy(path);
    } catch (const engine::IOError& e) {
      SdkLog::Write(SdkLogLevel::Error, "The account file '" + path + "' is damaged and cannot be kept aside (" + e.what() +
                                            "); it is left as it is");
      throw;
    }
    SdkLog::Write(SdkLogLevel::Warning,
                  "The account file '" + path + "' is damaged; kept as '" + path + ".bad', and a new account is made");
  }
  const std::string key = NewObjectId() + NewObjectId();
  // The mask removes all group and other permissions from the moment the file is created. It
  // applies to the whole process, so both the normal and the failing path restore it.
  const mode_t old = ::umask(077);
  try {
    engine::File::WriteAllTextAtomic(path, nlohmann::json{{"accountKey", key}}.dump());
  } catch (...) {
    ::umask(old);
    throw;
  }
  ::umask(old);
  // Reached only after the write succeeded, so a key that could not be saved is never sent to the
  // server.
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
    // Without a login the call ends here, before anything is sent.
    if (!_session) throw PlatformError(401, "not logged in");
    req.headers.emplace_back("Authorization", "Bearer " + *_session);
  }
  if (body) {
    req.body = body->dump();
    req.contentType = "application/json";
  }
  const HttpResponse res = HttpFetch(req, _config.limits);
  // Parsed before the status is looked at, because a refusal carries its code and message in the
  // body too.
  nlohmann::json answer = ParseAnswer(res.body);
  if (res.status != 200) {
    PlatformError refusal = ReadRefusal(res.status, answer);
    SdkLog::Write(SdkLogLevel::Warning, method + " " + path + " refused: " + refusal.message());
    throw refusal;
  }
  if (answer.is_discarded()) throw PlatformError(500, "the answer is not JSON");
  return answer;
}

PlatformUser HttpPlatformSdk::Login() {
  const nlohmann::json body{{"accountKey", AccountKey()}};
  LoginAnswer answer = ReadLoginAnswer(Call("POST", "/api/login", &body, false));
  // Locked only after the exchange, so a failed login leaves the previous session and id
  // untouched.
  std::lock_guard<std::mutex> lock(_mutex);
  _session = std::move(answer.sessionToken);
  _userId = answer.user.objectId;
  return std::move(answer.user);
}

void HttpPlatformSdk::UpdateStatistics(const std::map<std::string, double>& values, bool overwrite) {
  std::string me;
  {
    // The id is copied in a scope of its own because Call locks the same mutex, which is not
    // recursive; holding it across the call would deadlock.
    std::lock_guard<std::mutex> lock(_mutex);
    me = _userId.value_or("");
  }
  const nlohmann::json body{{"userId", me}, {"statistics", values}, {"overwrite", overwrite}};
  Call("POST", "/api/statistics", &body, true);
}

std::vector<LeaderboardRow> HttpPlatformSdk::GetResults(const std::string& statistic, int limit, bool around,
                                                        const std::vector<std::string>& keys) {
  std::string joined;
  // Joins the keys with commas, so "a" and "b" become "a,b", which is escaped to "a%2Cb" in the
  // query.
  for (const std::string& k : keys) joined += (joined.empty() ? "" : ",") + k;
  std::string path = "/api/leaderboards/" + UrlEscape(statistic) + "/results?limit=" + std::to_string(limit) +
                     "&keys=" + UrlEscape(joined);
  if (around) {
    std::lock_guard<std::mutex> lock(_mutex);
    path += "&around=" + UrlEscape(_userId.value_or(""));
  }
  return ReadResults(Call("GET", path, nullptr, true));
}

}  // namespace services
