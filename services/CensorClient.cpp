/*
 * Checks a text either over HTTP or against a word list, and answers in one JSON shape so that
 * callers need not know which of the two ran. FromSettings makes that choice. The remote check
 * first obtains an access token, which is cached under a mutex, and then sends the text. The local
 * check lowers its words once at construction and the text at each call.
 */
#include "services/CensorClient.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include "services/OnlineAnswers.h"
#include "services/Settings.h"

namespace services {
namespace {

// Changes only the bytes A to Z, so the bytes of multi-byte UTF-8 characters stay intact and
// Chinese words still match exactly.
std::string LowerAscii(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

}  // namespace

std::shared_ptr<CensorClient> CensorClient::FromSettings(const Settings& settings, const std::string& wordListFile) {
  if (settings.UsesRemoteCensor()) {
    HttpCensorClient::Config config{settings.censorTokenUrl, settings.censorUrl, settings.censorApiKey,
                                    settings.censorSecretKey, HttpLimits{}};
    // Only the two time-outs come from the settings; the size cap and the redirect rule keep the
    // HttpLimits defaults.
    config.limits.connectTimeoutMs = settings.connectTimeoutMs;
    config.limits.timeoutMs = settings.timeoutMs;
    return std::make_shared<HttpCensorClient>(config);
  }
  return std::make_shared<LocalCensorClient>(LocalCensorClient::ReadWordList(wordListFile));
}

HttpCensorClient::HttpCensorClient(Config config) : _config(std::move(config)) {}

std::string HttpCensorClient::Token() {
  // The lock is held during the request too, so threads that arrive together wait for one token
  // instead of each asking for their own. If the request throws, the old expiry stays and the next
  // call tries again.
  std::lock_guard<std::mutex> lock(_mutex);
  if (_token && std::chrono::steady_clock::now() < _tokenExpires) return *_token;
  CheckServiceUrl(_config.tokenUrl);
  HttpRequest req;
  req.method = "POST";
  req.url = _config.tokenUrl;
  req.form = {{"grant_type", "client_credentials"}, {"client_id", _config.apiKey}, {"client_secret", _config.secretKey}};
  const HttpResponse res = HttpFetch(req, _config.limits);
  CensorToken token = ReadCensorToken(ReadCensorReply(res.status, res.body, "censor token request"));
  _token = std::move(token.accessToken);
  _tokenExpires = std::chrono::steady_clock::now() + token.usableFor;
  return *_token;
}

nlohmann::json HttpCensorClient::Check(const std::string& text, const nlohmann::json& options) {
  CheckServiceUrl(_config.censorUrl);
  const std::string token = Token();
  HttpRequest req;
  req.method = "POST";
  req.url = _config.censorUrl + kCheckPath + "?access_token=" + UrlEscape(token);
  req.form = {{"text", text}};
  // The is_object test comes before any key is read, because key() throws on the elements of an
  // array.
  for (auto it = options.begin(); options.is_object() && it != options.end(); ++it)
    if (it.value().is_string()) req.form.emplace_back(it.key(), it.value().get<std::string>());
  const HttpResponse res = HttpFetch(req, _config.limits);
  return ReadCensorReply(res.status, res.body, "censor check");
}

LocalCensorClient::LocalCensorClient(std::vector<std::string> words) {
  // An empty word would be found in every text and refuse them all, so it is dropped.
  for (std::string& w : words)
    if (!w.empty()) _words.push_back(LowerAscii(std::move(w)));
}

std::vector<std::string> LocalCensorClient::ReadWordList(const std::string& file) {
  std::vector<std::string> words;
  std::ifstream in(file, std::ios::binary);
  std::string line;
  // Binary mode leaves the carriage return of a Windows line in place, so it is stripped with
  // trailing spaces: "abc \r" becomes "abc". Leading spaces stay part of the word.
  while (std::getline(in, line)) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (!line.empty() && line[0] != '#') words.push_back(line);
  }
  return words;
}

nlohmann::json LocalCensorClient::Check(const std::string& text, const nlohmann::json&) {
  const std::string lowered = LowerAscii(text);
  for (const std::string& w : _words)
    if (lowered.find(w) != std::string::npos)
      return {{"conclusion", "不合规"}, {"conclusionType", 2}, {"data", {{{"msg", "存在不当用语"}}}}};
  return {{"conclusion", "合规"}, {"conclusionType", 1}};
}

}  // namespace services
